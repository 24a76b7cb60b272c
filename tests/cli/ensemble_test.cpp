#include "cli_fixture.h"

#include "app/ensemble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace cli {
namespace {

using Csv = std::vector<std::vector<std::string>>;

// The column of each name in a CSV's first row.
std::map<std::string, std::size_t> columns(const Csv& csv)
{
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < csv.at(0).size(); ++i) index[csv[0][i]] = i;
    return index;
}

double number(const std::vector<std::string>& row, std::size_t column) { return std::stod(row.at(column)); }

struct Moments {
    double mean, sd;
};
Moments moments(const std::vector<double>& v)
{
    double sum = 0;
    for (double x : v) sum += x;
    const double mean = sum / double(v.size());
    double squares = 0;
    for (double x : v) squares += (x - mean) * (x - mean);
    return {mean, std::sqrt(squares / double(v.size()))};
}

ProgramOptions entropyRuns(std::uint32_t seed, int runs, bool demon = false)
{
    return {.simulation = StartSimulation::entropy, .seed = seed, .runs = std::int16_t(runs), .demon = demon};
}
ProgramOptions boltzmannRuns(std::uint32_t seed, int runs)
{
    return {.simulation = StartSimulation::boltzmann, .seed = seed, .excitation = 50, .runs = std::int16_t(runs)};
}

class EnsembleExportTest : public CliTest {
protected:
    void TearDown() override
    {
        setEnsembleThreads(0);
        CliTest::TearDown();
    }
};

TEST_F(EnsembleExportTest, TheSystemViewShowsRunZeroPixelForPixel)
{
    for (const ProgramOptions& many : {entropyRuns(9, 7, true), boltzmannRuns(9, 7)}) {
        ProgramOptions single = many;
        single.runs.reset();
        TempDir one, seven;
        ASSERT_EQ(exportWith(single, one.path().string()), 0);
        ASSERT_EQ(exportWith(many, seven.path().string()), 0);
        EXPECT_TRUE(readBytes(one / "system.png") == readBytes(seven / "system.png"));
        EXPECT_FALSE(readBytes(one / "graphics.png") == readBytes(seven / "graphics.png"))
            << "the graphs show the ensemble";
    }
}

// The ensemble of runs s..s+3 against four single exports with those seeds.
TEST_F(EnsembleExportTest, EntropyMeansDeviationsAndSplitsAreThoseOfTheSingleRuns)
{
    constexpr int runs = 4;
    constexpr std::uint32_t seed = 20;
    std::vector<Csv> singles;
    for (int i = 0; i < runs; ++i) {
        TempDir dir;
        ASSERT_EQ(exportWith(entropyRuns(seed + i, 1, true), dir.path().string()), 0);
        singles.push_back(readCsv(dir / "data.csv"));
    }
    TempDir dir;
    ASSERT_EQ(exportWith(entropyRuns(seed, runs, true), dir.path().string()), 0);
    const Csv ensemble = readCsv(dir / "data.csv");
    const auto col = columns(ensemble);
    const auto single = columns(singles[0]);

    ASSERT_EQ(ensemble.size(), singles[0].size());
    ASSERT_EQ(ensemble[0].size(), 1u + 14 + 1 + 21);
    for (std::size_t r = 1; r < ensemble.size(); ++r) {
        const auto& row = ensemble[r];
        ASSERT_EQ(row[0], singles[0][r][0]);
        for (const char* q : {"E1", "E2", "S1", "S2", "S"}) {
            std::vector<double> values;
            for (const Csv& s : singles) values.push_back(number(s[r], single.at(q)));
            const Moments m = moments(values);
            // The single exports round the entropies to two decimals.
            const double tolerance = q[0] == 'E' ? 1e-4 : 0.006;
            EXPECT_NEAR(number(row, col.at(std::string(q) + "_mean")), m.mean, tolerance) << q << " row " << r;
            EXPECT_NEAR(number(row, col.at(std::string(q) + "_sd")), m.sd, tolerance) << q << " row " << r;
        }
        std::vector<int> splits(21, 0);
        for (const Csv& s : singles) ++splits[std::size_t(std::stoi(s[r][single.at("E2")]))];
        for (int k = 0; k <= 20; ++k)
            ASSERT_EQ(row[col.at("split" + std::to_string(k))], std::to_string(splits[std::size_t(k)])) << "row " << r;
        // Run 0's pause.
        EXPECT_EQ(row[col.at("equilibrium")], singles[0][r][single.at("equilibrium")]);
    }
}

TEST_F(EnsembleExportTest, BoltzmannCountsAndPooledMeanAreThoseOfTheSingleRuns)
{
    constexpr int runs = 3;
    constexpr std::uint32_t seed = 5;
    std::vector<Csv> singles;
    for (int i = 0; i < runs; ++i) {
        TempDir dir;
        ASSERT_EQ(exportWith(boltzmannRuns(seed + i, 1), dir.path().string()), 0);
        singles.push_back(readCsv(dir / "data.csv"));
    }
    TempDir dir;
    ASSERT_EQ(exportWith(boltzmannRuns(seed, runs), dir.path().string()), 0);
    const Csv ensemble = readCsv(dir / "data.csv");
    const auto col = columns(ensemble);
    const auto single = columns(singles[0]);
    ASSERT_EQ(ensemble.size(), singles[0].size());

    // The sums since t = 500: one row per step, holding the counts after it.
    std::vector<long long> sums(11, 0);
    for (std::size_t r = 1; r < ensemble.size(); ++r) {
        const auto& row = ensemble[r];
        const int shown = std::stoi(row[0]);
        for (int L = 0; L <= 10; ++L) {
            const std::string n = "n" + std::to_string(L);
            std::vector<double> counts;
            for (const Csv& s : singles) counts.push_back(number(s[r], single.at(n)));
            const Moments m = moments(counts);
            EXPECT_NEAR(number(row, col.at(n + "_mean")), m.mean, 1e-4) << n << " t = " << shown;
            EXPECT_NEAR(number(row, col.at(n + "_sd")), m.sd, 1e-4) << n << " t = " << shown;
            if (shown > 500)
                for (double c : counts) sums[std::size_t(L)] += static_cast<long long>(c);
        }
        if (shown > 500 && shown % 100 == 0) {
            // Four decimals, not truncated to whole particles as one run's are.
            for (int L = 0; L <= 10; ++L) {
                ASSERT_NEAR(number(row, col.at("mean" + std::to_string(L))),
                            double(sums[std::size_t(L)]) / (runs * (shown - 500)), 5.01e-5)
                    << "level " << L << " t = " << shown;
            }
        }
    }
}

TEST_F(EnsembleExportTest, TheSameSeedGivesTheSameEnsembleWhateverTheThreads)
{
    for (const ProgramOptions& o : {entropyRuns(3, 13, true), boltzmannRuns(3, 13)}) {
        TempDir one, five;
        setEnsembleThreads(1);
        ASSERT_EQ(exportWith(o, one.path().string()), 0);
        setEnsembleThreads(5);
        ASSERT_EQ(exportWith(o, five.path().string()), 0);
        for (const char* name : {"data.csv", "graphics.png", "results.png", "system.png"})
            EXPECT_TRUE(readBytes(one / name) == readBytes(five / name)) << name;
    }
}

// Every copy takes the sizes of the reset that makes it, as run 0 does.
TEST_F(EnsembleExportTest, CopiesHaveTheSizesChosen)
{
    ProgramOptions entropy = entropyRuns(4, 30);
    entropy.cells1 = 10;
    entropy.cells2 = 30;
    entropy.quanta = 8;
    ProgramOptions boltzmann = boltzmannRuns(4, 30);
    boltzmann.particles = 120;
    boltzmann.excitation = 60;
    TempDir e, b;
    ASSERT_EQ(exportWith(entropy, e.path().string()), 0);
    ASSERT_EQ(exportWith(boltzmann, b.path().string()), 0);

    const Csv kelvo = readCsv(e / "data.csv");
    const auto col = columns(kelvo);
    EXPECT_EQ(kelvo[0].back(), "split8");
    const auto& last = kelvo.back();
    EXPECT_NEAR(number(last, col.at("E1_mean")) + number(last, col.at("E2_mean")), 8.0, 1e-9);
    long runs = 0;
    for (int k = 0; k <= 8; ++k) runs += std::stol(last[col.at("split" + std::to_string(k))]);
    EXPECT_EQ(runs, 30);
    const Csv theory = readCsv(e / "theory.csv");
    EXPECT_EQ(theory[0], (std::vector<std::string>{"k", "runs", "fraction", "probability"}));
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(theory[std::size_t(k) + 1][1], last[col.at("split" + std::to_string(k))]) << "k = " << k;

    const Csv boltz = readCsv(b / "data.csv");
    const auto bcol = columns(boltz);
    double particles = 0;
    for (int L = 0; L <= 10; ++L) particles += number(boltz[1], bcol.at("n" + std::to_string(L) + "_mean"));
    EXPECT_NEAR(particles, 120, 1e-3) << "every run's particles are on the levels shown";
}

}  // namespace
}  // namespace cli
