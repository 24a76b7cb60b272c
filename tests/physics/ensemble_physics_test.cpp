#include "app/simulation/ensemble.h"
#include "entropy/ensemble.h"
#include "entropy/entropy.h"
#include "program_fixture.h"
#include "reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numeric>

namespace {

// The ensemble's own numbers against values computed without the program: the reference
// model in tests/physics/reference, and counting.
class EnsemblePhysicsTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        buildProgram(1024, 768, 2024);
        selectSimulation(entropySimulation());
        setUpSimulation();
        run().ensembleRuns = 1000;
        reset();
    }
    // Every run, run 0 included, by `periods` periods of 100 attempts, without drawing.
    static void advance(long periods)
    {
        for (long p = 0; p < periods; ++p) {
            stepKelvo(kelvoStepNum());
            if (run().t >= maxTimeE()) endRun();
            stepEnsembleKelvo();
        }
    }
};

// `entropy-reference 40000` (its own generator and hop rule): 13.9050, standard error 0.0087.
constexpr Estimate referenceAtTimeLimit{13.9050, 0.0087};

TEST_F(EnsemblePhysicsTest, MeanEnergyOfSystemTwoAtTheTimeLimitIsTheReferenceModels)
{
    advance(maxTimeE() / kelvoStepNum());
    const KelvoEnsembleState& s = ensembleStateKelvo();
    ASSERT_EQ(s.runs, 1000);
    // The runs are independent: the error of their mean from their spread.
    const double standardError = s.E2.sd * std::sqrt(1000.0 / 999.0) / std::sqrt(1000.0);
    const double allowed = 4 * std::hypot(standardError, referenceAtTimeLimit.standardError);
    EXPECT_NEAR(s.E2.mean, referenceAtTimeLimit.mean, allowed);
    std::printf("mean %.4f, standard error %.4f\n", s.E2.mean, standardError);
    // The time limit comes before balance: 15.05 quanta in system 2.
    EXPECT_LT(s.E2.mean + 10 * standardError, 15.0);
}

// The shortfall at the time limit, 1.1 of 15 quanta, decays like e^(-t / 76000); six
// times the time limit brings every run to balance, and the share of runs at each split
// is then the end-weighted probability. Chi-square
// with the splits of fewer than 5 expected runs pooled into their neighbours; the
// threshold is the 99.9 % point for the degrees of freedom.
TEST_F(EnsemblePhysicsTest, SharesOfRunsAtBalanceAreTheCountedProbabilities)
{
    advance(6 * maxTimeE() / kelvoStepNum());
    const KelvoEnsembleState& s = ensembleStateKelvo();
    const std::vector<double> p = endWeightedSplitProbabilities(20, 60, 20);

    double chiSquare = 0, expected = 0, observed = 0;
    int bins = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        expected += 1000 * p[k];
        observed += double(s.splitCounts[k]);
        const double rest = 1000 * std::accumulate(p.begin() + long(k) + 1, p.end(), 0.0);
        if ((expected >= 5 && rest >= 5) || k + 1 == p.size()) {
            chiSquare += (observed - expected) * (observed - expected) / expected;
            ++bins;
            expected = observed = 0;
        }
    }
    ASSERT_EQ(bins, 9);  // splits 0..11, 12, ..., 18, 19..20
    constexpr double chiSquare999For8 = 26.12;
    EXPECT_LT(chiSquare, chiSquare999For8);
    std::printf("chi-square %.2f with %d degrees of freedom\n", chiSquare, bins - 1);
}

}  // namespace
