#include "einstein/einstein.h"

#include "app/simulation/random_stream.h"
#include "cli/cli_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// C(n, k) counted by Pascal's rule, without the program's logarithms.
double choose(int n, int k)
{
    std::vector<double> row{1};
    for (int i = 1; i <= n; ++i) {
        std::vector<double> next(std::size_t(i + 1), 1);
        for (int j = 1; j < i; ++j) next[std::size_t(j)] = row[std::size_t(j - 1)] + row[std::size_t(j)];
        row = next;
    }
    return row[std::size_t(k)];
}

EinsteinSizes solids(int a, int b, int q)
{
    EinsteinSizes s;
    s.oscillatorsA = static_cast<std::int16_t>(a);
    s.oscillatorsB = static_cast<std::int16_t>(b);
    s.quanta = static_cast<std::int16_t>(q);
    return s;
}

// The textbook's table for two solids of three oscillators and six quanta: one solid's
// multiplicities 1, 3, 6, ..., 28, and 462 ways in all.
TEST(EinsteinTheory, TheSmallSolidsHaveTheTextbooksMultiplicities)
{
    const double one[] = {1, 3, 6, 10, 15, 21, 28};
    for (int q = 0; q <= 6; ++q) EXPECT_NEAR(std::exp(lnMultiplicity(3, q)), one[q], 1e-9 * one[q]) << q;
    EXPECT_NEAR(std::exp(lnMultiplicity(6, 6)), 462, 1e-9 * 462);
    const std::vector<double> p = einsteinSplitProbabilities(solids(3, 3, 6));
    ASSERT_EQ(p.size(), 7u);
    for (int k = 0; k <= 6; ++k) EXPECT_NEAR(p[std::size_t(k)], one[6 - k] * one[k] / 462, 1e-12) << k;
}

// The probabilities of the program against the count by Pascal's rule, at sizes where
// the numbers are large.
TEST(EinsteinTheory, SplitProbabilitiesAreTheCountedOnesAtEverySize)
{
    for (const EinsteinSizes& s : {solids(3, 3, 6), solids(1, 7, 9), solids(30, 20, 40), solids(300, 200, 100)}) {
        const int q = s.quanta;
        const double all = choose(q + s.oscillatorsA + s.oscillatorsB - 1, q);
        const std::vector<double> p = einsteinSplitProbabilities(s);
        for (int k = 0; k <= q; ++k) {
            const double counted =
                choose(q - k + s.oscillatorsA - 1, q - k) * choose(k + s.oscillatorsB - 1, k) / all;
            EXPECT_NEAR(p[std::size_t(k)], counted, 1e-9 * counted) << s.oscillatorsA << "," << s.oscillatorsB << " k " << k;
        }
    }
}

TEST(EinsteinTheory, TheTextbooksSolidsAreLikeliestWithSixtyQuantaInA)
{
    const EinsteinSizes s = solids(300, 200, 100);
    EXPECT_EQ(s.quanta - mostProbableEinsteinSplit(s), 60);
    EXPECT_EQ(EinsteinSizes{}.oscillatorsA, 300);
    EXPECT_EQ(EinsteinSizes{}.oscillatorsB, 200);
    EXPECT_EQ(EinsteinSizes{}.quanta, 100);
    // Temperature from the slope: two quanta over the entropy between q - 1 and q + 1.
    const double slope = lnMultiplicity(300, 61) - lnMultiplicity(300, 59);
    EXPECT_NEAR(*einsteinTemperature(300, 60), 2 / slope, 1e-12);
    EXPECT_EQ(*einsteinTemperature(300, 0), 0.0);
    EXPECT_FALSE(einsteinTemperature(1, 5)) << "one oscillator's entropy does not grow";
}

// Runs of the model itself, each from all quanta in A, settle into the counted
// probabilities: every microstate is equally likely.
TEST(EinsteinModel, ManyRunsPassAChiSquareTestAgainstTheCountedSplits)
{
    const EinsteinSizes s = solids(3, 3, 6);
    const std::vector<double> p = einsteinSplitProbabilities(s);
    constexpr int runs = 20000;
    std::vector<int> seen(p.size(), 0);
    EinsteinModel m;
    for (int i = 0; i < runs; ++i) {
        RandomStream random = RandomStream::ofEnsemble(11, std::uint32_t(i));
        resetEinsteinModel(m, s);
        for (int step = 0; step < 300; ++step) stepEinstein(m, random);
        int inB = 0;
        for (int j = s.oscillatorsA; j < s.oscillatorsA + s.oscillatorsB; ++j) inB += m.quanta[std::size_t(j)];
        ASSERT_EQ(inB, m.quantaB);
        ++seen[std::size_t(m.quantaB)];
    }
    double chi2 = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const double expected = runs * p[k];
        chi2 += (seen[k] - expected) * (seen[k] - expected) / expected;
    }
    EXPECT_LT(chi2, 22.46) << "6 degrees of freedom, p = 0.001";
}

}  // namespace

namespace cli {

// An export of the small solids: the theory file's splits beside their probabilities, the
// data rows with their entropies.
TEST_F(CliTest, EinsteinExportOfTheSmallSolidsHasItsTheoryAndData)
{
    TempDir tmp;
    const ProgramOptions o{.simulation = "einstein",
                           .simulationOptions = {{"--oscillators", "3,3"}, {"--quanta", "6"}},
                           .seed = 5u};
    ASSERT_EQ(exportWith(o, tmp.path().string()), 0);
    const auto theory = readCsv(tmp / "theory.csv");
    ASSERT_EQ(theory.size(), 8u);
    EXPECT_EQ(theory[0], (std::vector<std::string>{"k", "periods", "fraction", "probability"}));
    const double one[] = {1, 3, 6, 10, 15, 21, 28};
    long periods = 0;
    for (int k = 0; k <= 6; ++k) {
        const double p = one[6 - k] * one[k] / 462;
        EXPECT_NEAR(std::stod(theory[std::size_t(k) + 1][3]), p, 1e-9 * p) << k;
        periods += std::stol(theory[std::size_t(k) + 1][1]);
    }
    const auto data = readCsv(tmp / "data.csv");
    EXPECT_EQ(data[0], (std::vector<std::string>{"t", "qA", "qB", "SA", "SB", "S", "TA", "TB"}));
    EXPECT_EQ(long(data.size()) - 1, periods);
    for (std::size_t r = 1; r < data.size(); ++r) {
        const int qA = std::stoi(data[r][1]), qB = std::stoi(data[r][2]);
        ASSERT_EQ(qA + qB, 6);
        ASSERT_NEAR(std::stod(data[r][5]), std::log2(one[qA] * one[qB]), 0.0051);
    }
}

}  // namespace cli
