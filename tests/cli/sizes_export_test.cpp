/*
 * Checks exports with sizes other than the defaults against values computed independently of the
 * exported files. The first two tests make whole runs and check data.csv, then compare theory.csv
 * with both the prediction and what the run's rows add up to. The last one exports with a time
 * limit of 0 and checks the predictions alone over a range of sizes. Columns of data.csv are found
 * by name through columns(), those of theory.csv by position.
 */
#include "cli_fixture.h"
#include "reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

namespace cli {
namespace {

// Works with logarithms of factorials, as the factorials themselves grow too large. For n = 4 and
// k = 2 it is log2(24 / (2 * 2)) = log2(6), about 2.585. It needs 0 <= k <= n.
double log2Choose(int n, int k) { return (std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0)) / std::log(2.0); }
double number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// Maps a column's name to its index. The tests read it with at(), so a missing column throws
// instead of giving column 0.
std::map<std::string, std::size_t> columns(const std::vector<std::string>& header)
{
    std::map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < header.size(); ++i) at[header[i]] = i;
    return at;
}

TEST_F(CliTest, EntropyExportWithOtherSizesHasItsValuesAndTheSplitsBesideTheirProbabilities)
{
    TempDir tmp;
    const ProgramOptions o{.simulation = "entropy",
                           .simulationOptions = {{"--cells", "30,50"}, {"--quanta", "25"}},
                           .seed = 3u};
    ASSERT_EQ(exportWith(o, tmp.path().string()), 0);

    const auto data = readCsv(tmp / "data.csv");
    // 80 cells, but not the default sizes: the run lasts six spreading times, 5986
    // periods of 104 attempts (more than 100, to keep within 6000 periods).
    ASSERT_EQ(data.size(), 5987u);
    const auto col = columns(data[0]);
    for (std::size_t r = 1; r < data.size(); ++r) {
        const auto& row = data[r];
        // The first row is the end of the first period, t = 104; this file has no row for t = 0.
        ASSERT_EQ(row[col.at("t")], std::to_string(104 * r));
        // E1 decides which T1 is expected below. E1 = 10 gives 20 / ln(20 / 10), about 28.85. At
        // E1 = 0 the quotient has no value, at 15 the logarithm is 0, and above that it is
        // negative; in these cases the field must be empty.
        const int E1 = std::atoi(row[col.at("E1")].c_str()), E2 = std::atoi(row[col.at("E2")].c_str());
        ASSERT_EQ(E1 + E2, 25);
        // The tolerance is just above 0.005, the most that rounding to two decimals can change.
        ASSERT_NEAR(number(row[col.at("S1")]), log2Choose(30, E1), 0.0051) << "t " << row[0];
        ASSERT_NEAR(number(row[col.at("S2")]), log2Choose(50, E2), 0.0051) << "t " << row[0];
        // System 1 has 30 - E1 free cells, system 2 50 - E2.
        if (30 - E1 > E1 && E1 > 0)
            ASSERT_NEAR(number(row[col.at("T1")]), 20 / std::log((30.0 - E1) / E1), 0.0051) << "t " << row[0];
        else
            ASSERT_EQ(row[col.at("T1")], "") << "t " << row[0];
        // The same formula with 50 cells: E2 = 20 gives 20 / ln(30 / 20), about 49.33.
        ASSERT_NEAR(number(row[col.at("T2")]), 20 / std::log((50.0 - E2) / E2), 0.0051) << "t " << row[0];
    }

    const auto theory = readCsv(tmp / "theory.csv");
    ASSERT_EQ(theory.size(), 27u);  // splits 0..25
    EXPECT_EQ(theory[0], (std::vector<std::string>{"k", "periods", "fraction", "probability"}));
    const std::vector<double> endWeighted = endWeightedSplitProbabilities(30, 50, 25);
    std::map<int, long> counted;
    // Counts the periods for each split afresh from data.csv. The split number k is E2, the quanta
    // in system 2.
    for (std::size_t r = 1; r < data.size(); ++r) ++counted[std::atoi(data[r][col.at("E2")].c_str())];
    double probabilities = 0, fractions = 0;
    for (int k = 0; k <= 25; ++k) {
        const auto& row = theory[std::size_t(k) + 1];
        EXPECT_EQ(row[0], std::to_string(k));
        // A split that never occurred is not in the map, and operator[] then gives the 0 that the
        // file must show.
        EXPECT_EQ(std::atol(row[1].c_str()), counted[k]) << "k " << k;
        const double p = endWeighted[std::size_t(k)];
        // The tolerance is relative, since the probabilities of rare splits are far smaller than
        // any fixed tolerance.
        EXPECT_NEAR(number(row[3]), p, 1e-9 * p) << "k " << k;
        probabilities += number(row[3]);
        fractions += number(row[2]);
    }
    EXPECT_NEAR(probabilities, 1.0, 1e-5);
    EXPECT_NEAR(fractions, 1.0, 1e-5);
}

TEST_F(CliTest, BoltzmannExportWithOtherSizesEndsWithTheMeanBesideThePrediction)
{
    TempDir tmp;
    const ProgramOptions o{.simulation = "boltzmann",
                           .simulationOptions = {{"--excitation", "100"}, {"--particles", "160"}, {"--theory", {}},
                                                 {"--log-scale", {}}},
                           .seed = 8u};
    ASSERT_EQ(exportWith(o, tmp.path().string()), 0);
    const auto data = readCsv(tmp / "data.csv");
    // 160 particles: three mixing times of 8 160^3 / pi^2 in 6000 periods of 1660
    // transfers, the mean from the second on.
    ASSERT_EQ(data.back()[0], "9960000");
    // The header and 6001 rows, as this simulation also has a row for t = 0.
    ASSERT_EQ(data.size(), 6001u + 1);
    const auto col = columns(data[0]);

    const auto theory = readCsv(tmp / "theory.csv");
    ASSERT_EQ(theory.size(), 12u);
    EXPECT_EQ(theory[0], (std::vector<std::string>{"level", "mean", "predicted"}));
    for (int L = 0; L <= 10; ++L) {
        const auto& row = theory[std::size_t(L) + 1];
        const double predicted = endWeightedOccupation(160, 100)[std::size_t(L)];
        EXPECT_NEAR(number(row[2]), predicted, 1e-9 * predicted) << "level " << L;
        // The means of the last row are the truncated means of the whole accumulation.
        EXPECT_EQ(std::floor(number(row[1])), number(data.back()[col.at("mean" + std::to_string(L))])) << L;
    }
}

// theory.csv at reset: the probabilities and the predicted occupation of the sizes that
// show the end weighting most, to the digits written.
TEST_F(CliTest, TheoryFileHoldsTheEndWeightedCountOfTheSizesChosen)
{
    struct EntropySizes {
        std::int16_t cells1, cells2, quanta;
    };
    // The first element names the type for the list; the others are converted to it.
    for (const EntropySizes s : {EntropySizes{2, 5, 2}, {7, 2, 6}, {20, 60, 20}, {200, 200, 100}, {2, 200, 2}}) {
        SCOPED_TRACE(testing::Message() << s.cells1 << "," << s.cells2 << "," << s.quanta);
        TempDir tmp;
        const ProgramOptions o{.simulation = "entropy",
                               .simulationOptions = {{"--cells", std::to_string(s.cells1) + ',' + std::to_string(s.cells2)},
                                                     {"--quanta", std::to_string(s.quanta)}},
                               .seed = 1u,
                               .exportDir = {},
                               .until = 0};
        ASSERT_EQ(exportWith(o, tmp.path().string()), 0);
        const auto theory = readCsv(tmp / "theory.csv");
        const std::vector<double> p = endWeightedSplitProbabilities(s.cells1, s.cells2, s.quanta);
        // Splits run from 0 to the smaller of the quanta and system 2's cells, plus the header.
        // For 7, 2 and 6 that is k = 0, 1, 2 and thus 4 lines.
        ASSERT_EQ(theory.size(), std::size_t(std::min(s.quanta, s.cells2)) + 2);
        for (std::size_t k = 0; k + 1 < theory.size(); ++k)
            EXPECT_NEAR(number(theory[k + 1][3]), p[k], 1e-9 * p[k]) << "k " << k;
    }
    for (const auto& [particles, excitation] : {std::pair<std::int16_t, std::int16_t>{20, 10}, {80, 40}, {400, 400}}) {
        // Names the sizes in a failure message, as the same checks run for each pair.
        SCOPED_TRACE(testing::Message() << particles << " particles, " << excitation);
        TempDir tmp;
        const ProgramOptions o{.simulation = "boltzmann",
                               .simulationOptions = {{"--excitation", std::to_string(excitation)},
                                                     {"--particles", std::to_string(particles)}},
                               .seed = 1u,
                               .exportDir = {},
                               .until = 0};
        ASSERT_EQ(exportWith(o, tmp.path().string()), 0);
        const auto theory = readCsv(tmp / "theory.csv");
        const std::vector<double> n = endWeightedOccupation(particles, excitation);
        // The header and levels 0 to 10, whatever the number of particles.
        ASSERT_EQ(theory.size(), 12u);
        for (std::size_t L = 0; L <= 10; ++L) EXPECT_NEAR(number(theory[L + 1][2]), n[L], 1e-9 * n[L]) << "level " << L;
    }
}

}  // namespace
}  // namespace cli
