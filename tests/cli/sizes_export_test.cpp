#include "cli_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

namespace cli {
namespace {

double log2Choose(int n, int k) { return (std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0)) / std::log(2.0); }
double number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

std::map<std::string, std::size_t> columns(const std::vector<std::string>& header)
{
    std::map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < header.size(); ++i) at[header[i]] = i;
    return at;
}

TEST_F(CliTest, EntropyExportWithOtherSizesHasItsValuesAndTheSplitsBesideTheirProbabilities)
{
    TempDir tmp;
    const ProgramOptions o{.simulation = StartSimulation::entropy, .seed = 3u, .cells1 = 30, .cells2 = 50, .quanta = 25};
    ASSERT_EQ(exportWith(o, tmp.path().string()), 0);

    const auto data = readCsv(tmp / "data.csv");
    ASSERT_EQ(data.size(), 2001u);  // 80 cells: 100 attempts a period, 2000 periods
    const auto col = columns(data[0]);
    for (std::size_t r = 1; r < data.size(); ++r) {
        const auto& row = data[r];
        ASSERT_EQ(row[col.at("t")], std::to_string(100 * r));
        const int E1 = std::atoi(row[col.at("E1")].c_str()), E2 = std::atoi(row[col.at("E2")].c_str());
        ASSERT_EQ(E1 + E2, 25);
        ASSERT_NEAR(number(row[col.at("S1")]), log2Choose(30, E1), 0.0051) << "t " << row[0];
        ASSERT_NEAR(number(row[col.at("S2")]), log2Choose(50, E2), 0.0051) << "t " << row[0];
        // System 1 has 30 - E1 free cells, system 2 50 - E2.
        if (30 - E1 > E1 && E1 > 0)
            ASSERT_NEAR(number(row[col.at("T1")]), 20 / std::log((30.0 - E1) / E1), 0.0051) << "t " << row[0];
        else
            ASSERT_EQ(row[col.at("T1")], "") << "t " << row[0];
        ASSERT_NEAR(number(row[col.at("T2")]), 20 / std::log((50.0 - E2) / E2), 0.0051) << "t " << row[0];
    }

    const auto theory = readCsv(tmp / "theory.csv");
    ASSERT_EQ(theory.size(), 27u);  // splits 0..25
    EXPECT_EQ(theory[0], (std::vector<std::string>{"k", "periods", "fraction", "probability"}));
    std::map<int, long> counted;
    for (std::size_t r = 1; r < data.size(); ++r) ++counted[std::atoi(data[r][col.at("E2")].c_str())];
    double probabilities = 0, fractions = 0;
    for (int k = 0; k <= 25; ++k) {
        const auto& row = theory[std::size_t(k) + 1];
        EXPECT_EQ(row[0], std::to_string(k));
        EXPECT_EQ(std::atol(row[1].c_str()), counted[k]) << "k " << k;
        const double p = std::exp(std::log(2.0) * (log2Choose(30, 25 - k) + log2Choose(50, k) - log2Choose(80, 25)));
        EXPECT_NEAR(number(row[3]), p, 1e-5 * p + 1e-300) << "k " << k;
        probabilities += number(row[3]);
        fractions += number(row[2]);
    }
    EXPECT_NEAR(probabilities, 1.0, 1e-5);
    EXPECT_NEAR(fractions, 1.0, 1e-5);
}

TEST_F(CliTest, BoltzmannExportWithOtherSizesEndsWithTheMeanBesideThePrediction)
{
    TempDir tmp;
    const ProgramOptions o{.simulation = StartSimulation::boltzmann, .seed = 8u, .excitation = 100, .particles = 160,
                           .theory = true, .logScale = true};
    ASSERT_EQ(exportWith(o, tmp.path().string()), 0);
    const auto data = readCsv(tmp / "data.csv");
    // 160 particles: two transfers a period, 4 times the time, the mean from 2000 on.
    ASSERT_EQ(data.back()[0], "20000");
    ASSERT_EQ(data.size(), 10001u + 1);
    const auto col = columns(data[0]);

    const auto theory = readCsv(tmp / "theory.csv");
    ASSERT_EQ(theory.size(), 12u);
    EXPECT_EQ(theory[0], (std::vector<std::string>{"level", "mean", "predicted"}));
    for (int L = 0; L <= 10; ++L) {
        const auto& row = theory[std::size_t(L) + 1];
        const double predicted = 160 * std::exp(std::lgamma(100 - L + 158 + 1.0) - std::lgamma(158 + 1.0) -
                                                std::lgamma(100 - L + 1.0) - std::lgamma(100 + 159 + 1.0) +
                                                std::lgamma(159 + 1.0) + std::lgamma(100 + 1.0));
        EXPECT_NEAR(number(row[2]), predicted, 1e-4) << "level " << L;
        // The means of the last row are the truncated means of the whole accumulation.
        EXPECT_EQ(std::floor(number(row[1])), number(data.back()[col.at("mean" + std::to_string(L))])) << L;
    }
}

}  // namespace
}  // namespace cli
