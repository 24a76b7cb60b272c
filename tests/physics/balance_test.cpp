#include "app/simulation/random_source.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/theory.h"
#include "entropy/entropy.h"
#include "entropy/theory.h"
#include "reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

// Many runs of a small system, each from the reset to long after balance, one after the
// other from one stream of the program's generator, against the predicted distribution.
constexpr int runs = 20000;

// Chi-square of the counts against the probabilities, classes of fewer than 5 expected
// counts pooled into the next; the degrees of freedom through `classes`.
double chiSquare(const std::vector<long>& counts, const std::vector<double>& p, int& classes)
{
    const double all = double(std::accumulate(counts.begin(), counts.end(), 0L));
    double sum = 0, expected = 0, observed = 0;
    classes = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        expected += all * p[k];
        observed += double(counts[k]);
        const double rest = all * std::accumulate(p.begin() + long(k) + 1, p.end(), 0.0);
        if ((expected >= 5 && rest >= 5) || k + 1 == p.size()) {
            sum += (observed - expected) * (observed - expected) / expected;
            ++classes;
            expected = observed = 0;
        }
    }
    return sum;
}

// The 99.9 % point of chi-square with `df` degrees of freedom (Wilson and Hilferty).
double chiSquare999(int df)
{
    const double a = 2.0 / (9.0 * df);
    return df * std::pow(1 - a + 3.0902 * std::sqrt(a), 3);
}

TEST(Balance, SplitsAfterManyRunsAreTheEndWeightedProbabilities)
{
    // 7 cells relax within about 70 attempts; each run makes 2000.
    const EntropySizes s{2, 5, 2};
    RandomSource random(7);
    std::vector<long> counts(3, 0);
    for (int r = 0; r < runs; ++r) {
        KelvoModel m;
        resetKelvoModel(m, s);
        for (int a = 0; a < 2000; ++a) hopKelvo(m, random, false);
        ++counts[std::size_t(m.hot2)];
    }
    int classes = 0;
    const double chi = chiSquare(counts, splitDistribution(2, 5, 2), classes);
    ASSERT_EQ(classes, 3);
    EXPECT_LT(chi, chiSquare999(classes - 1));
    // The same runs refute counting every arrangement alike.
    EXPECT_GT(chiSquare(counts, countedSplitProbabilities(2, 5, 2), classes), 10 * chiSquare999(classes - 1));
    std::printf("split 2 in %.4f of the runs; chi-square %.2f\n", double(counts[2]) / runs, chi);
}

TEST(Balance, LevelOfAParticleAfterManyRunsIsThePredictedOccupation)
{
    // 6 particles with 4 quanta relax within about 150 transfers; each run makes 3000.
    // The level of one particle, a different one each run, has the distribution n(L) / 6.
    constexpr int particles = 6, quanta = 4;
    BoltzmannSizes s;
    s.particles = particles;
    RandomSource random(11);
    std::vector<long> counts(quanta + 1, 0);
    for (int r = 0; r < runs; ++r) {
        BoltzModel m;
        resetBoltzModel(m, s, quanta, random);
        for (int step = 0; step < 3000; ++step) {
            const BoltzTransfer tr = chooseTransferBoltz(m, random);
            if (transferMovesBoltz(m, tr)) applyTransferBoltz(m, tr);
        }
        ++counts[std::size_t(m.e[r % particles])];
    }
    std::vector<double> p;
    for (int L = 0; L <= quanta; ++L) p.push_back(expectedOccupation(particles, quanta, L) / particles);
    int classes = 0;
    const double chi = chiSquare(counts, p, classes);
    EXPECT_GE(classes, 4);
    EXPECT_LT(chi, chiSquare999(classes - 1));
    std::printf("level 0 in %.4f of the runs (predicted %.4f); chi-square %.2f\n", double(counts[0]) / runs, p[0], chi);
}

}  // namespace
