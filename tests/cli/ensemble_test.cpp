/*
 * Checks exports that hold many runs of a simulation at once. Most expected values come from the
 * program itself: the cases export the runs one by one, or the same ensemble in another way, and
 * compare files, counts, means and deviations. The earlier cases hand ProgramOptions to
 * exportWith; the later ones go through startWith, so that --shard, --merge and --stream pass
 * through the command line as well. Thread count, program options and run state outlive a single
 * export, so the fixture and startWith put them back.
 */
#include "cli_fixture.h"

#include "app/simulation/ensemble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <map>
#include <string>
#include <vector>

namespace cli {
namespace {

using Csv = std::vector<std::vector<std::string>>;

// The column of each name in a CSV's first row.
std::map<std::string, std::size_t> columns(const Csv& csv)
{
    // Looking columns up by name keeps the checks independent of column order. An empty CSV throws
    // at at(0); a name that occurs twice keeps its last position.
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < csv.at(0).size(); ++i) index[csv[0][i]] = i;
    return index;
}

// A missing column throws in at() and an empty field throws in stod, so a malformed row ends the
// test instead of counting as zero.
double number(const std::vector<std::string>& row, std::size_t column) { return std::stod(row.at(column)); }

struct Moments {
    double mean, sd;
};
// The deviation divides by n, not n - 1, because the exported _sd columns are checked against it:
// {1, 3} gives mean 2 and sd 1, where n - 1 would give 1.41. An empty vector would divide zero by
// zero.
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
    // The cast narrows to 16 bits, so a count above 32767 would not arrive as given.
    ProgramOptions o{.simulation = "entropy", .seed = seed, .runs = std::int16_t(runs)};
    // An option without a value is a key that holds nullopt, as for a bare flag on the command
    // line.
    if (demon) o.simulationOptions["--demon"] = std::nullopt;
    return o;
}
ProgramOptions boltzmannRuns(std::uint32_t seed, int runs)
{
    return {.simulation = "boltzmann",
            .simulationOptions = {{"--excitation", "50"}},
            .seed = seed,
            .runs = std::int16_t(runs)};
}

class EnsembleExportTest : public CliTest {
protected:
    void TearDown() override
    {
        // Done here and not at the end of a test, because a failed ASSERT leaves the test early
        // and its thread count would carry over to the next one.
        setEnsembleThreads(0);
        CliTest::TearDown();
    }
};

TEST_F(EnsembleExportTest, TheSystemViewShowsRunZeroPixelForPixel)
{
    for (const ProgramOptions& many : {entropyRuns(9, 7, true), boltzmannRuns(9, 7)}) {
        ProgramOptions single = many;
        // Without a run count and with stream 0 this is one ordinary run that draws the same
        // random numbers as run 0 of the ensemble.
        single.runs.reset();
        single.stream = 0;
        TempDir one, seven;
        ASSERT_EQ(exportWith(single, one.path().string()), 0);
        ASSERT_EQ(exportWith(many, seven.path().string()), 0);
        // Comparing inside EXPECT_TRUE keeps a failure from printing whole pictures as text.
        EXPECT_TRUE(readBytes(one / "system.png") == readBytes(seven / "system.png"));
        // Guards the check above: if the run count were ignored, both exports would be the same
        // single run and the System views would agree for the wrong reason.
        EXPECT_FALSE(readBytes(one / "graphics.png") == readBytes(seven / "graphics.png"))
            << "the graphs show the ensemble";
    }
}

// On screen an ensemble makes its runs period by period, an export all periods ahead:
// the same pictures.
TEST_F(EnsembleExportTest, TheWindowsShowWhatTheExportWrites)
{
    ProgramOptions boltzmann = boltzmannRuns(4, 6);
    // The assignment replaces the whole option map, so the excitation of 50 from boltzmannRuns is
    // gone, not merged.
    boltzmann.simulationOptions = {{"--particles", "20"}, {"--excitation", "10"}, {"--mean-start", "1000"}};
    boltzmann.steps = 3000;
    for (const ProgramOptions& o : {entropyRuns(4, 6, true), boltzmann}) {
        TempDir dir;
        ASSERT_EQ(exportWith(o, dir.path().string()), 0);
        const WindowRun run = runThroughWindows(o);
        // An empty string means no difference; otherwise the text shown by the failure tells what
        // differs.
        EXPECT_EQ(differences(dir / "graphics.png", run.graphics), "");
        EXPECT_EQ(differences(dir / "results.png", run.results), "");
        EXPECT_EQ(differences(dir / "system.png", run.system), "");
    }
}

// The ensemble of four runs against run 0..3 alone, each with --stream.
TEST_F(EnsembleExportTest, EntropyMeansDeviationsAndSplitsAreThoseOfTheSingleRuns)
{
    constexpr int runs = 4;
    constexpr std::uint32_t seed = 20;
    std::vector<Csv> singles;
    for (int i = 0; i < runs; ++i) {
        TempDir dir;
        // One run with stream i is run i of the ensemble. Seed and demon have to match the
        // ensemble's below, or the runs compared would not be the same ones.
        ProgramOptions alone = entropyRuns(seed, 1, true);
        alone.stream = i;
        ASSERT_EQ(exportWith(alone, dir.path().string()), 0);
        singles.push_back(readCsv(dir / "data.csv"));
    }
    TempDir dir;
    ASSERT_EQ(exportWith(entropyRuns(seed, runs, true), dir.path().string()), 0);
    const Csv ensemble = readCsv(dir / "data.csv");
    const auto col = columns(ensemble);
    // The header of the first single export serves for all four, since they differ in their stream
    // alone.
    const auto single = columns(singles[0]);

    ASSERT_EQ(ensemble.size(), singles[0].size());
    // 37 columns: the time, 14 of means and deviations, the equilibrium mark, and split0 to
    // split20 for the 21 ways to divide 20 quanta.
    ASSERT_EQ(ensemble[0].size(), 1u + 14 + 1 + 21);
    for (std::size_t r = 1; r < ensemble.size(); ++r) {
        const auto& row = ensemble[r];
        ASSERT_EQ(row[0], singles[0][r][0]);
        // T1 and T2 are left out: a single run leaves the field empty while a temperature is
        // undefined, and number() would throw on it.
        for (const char* q : {"E1", "E2", "S1", "S2", "S"}) {
            std::vector<double> values;
            for (const Csv& s : singles) values.push_back(number(s[r], single.at(q)));
            const Moments m = moments(values);
            // The single exports round the entropies to two decimals.
            const double tolerance = q[0] == 'E' ? 1e-4 : 0.006;
            EXPECT_NEAR(number(row, col.at(std::string(q) + "_mean")), m.mean, tolerance) << q << " row " << r;
            EXPECT_NEAR(number(row, col.at(std::string(q) + "_sd")), m.sd, tolerance) << q << " row " << r;
        }
        // Counts the runs by the quanta in system 2. If E2 is 3, 5, 5 and 7 in the four runs,
        // split3 is 1, split5 is 2, split7 is 1 and the other columns must read 0.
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
        // Same scheme as for the entropy runs: the stream number picks which run of the ensemble
        // is made alone.
        ProgramOptions alone = boltzmannRuns(seed, 1);
        alone.stream = i;
        ASSERT_EQ(exportWith(alone, dir.path().string()), 0);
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
    // Rows have to be taken in order, because `sums` builds up from one to the next and the mean
    // check reads it after the current row was added.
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
            // The row at t = 500 itself is not added, so the first one that counts is t = 501. The
            // counts are whole numbers, and the cast loses nothing.
            if (shown > 500)
                for (double c : counts) sums[std::size_t(L)] += static_cast<long long>(c);
        }
        if (shown > 500 && shown % 100 == 0) {
            // Four decimals, not truncated to whole particles as one run's are.
            for (int L = 0; L <= 10; ++L) {
                // The pooled mean divides by runs times steps. At t = 600 the sums hold t = 501 to
                // 600 of three runs, 300 counts; a sum of 1000 gives 3.3333. The tolerance is half
                // a unit of the fourth decimal, with a little added for binary fractions.
                ASSERT_NEAR(number(row, col.at("mean" + std::to_string(L))),
                            double(sums[std::size_t(L)]) / (runs * (shown - 500)), 5.01e-5)
                    << "level " << L << " t = " << shown;
            }
        }
    }
}

TEST_F(EnsembleExportTest, TheSameSeedGivesTheSameEnsembleWhateverTheThreads)
{
    // Thirteen runs do not divide evenly among five threads, so the threads cannot all have the
    // same share, and the order in which runs finish may vary. Neither may show in the files.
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
    // Sizes other than those of the cases above: a copy made with default sizes would upset the
    // sums checked below.
    entropy.simulationOptions = {{"--cells", "10,30"}, {"--quanta", "8"}};
    ProgramOptions boltzmann = boltzmannRuns(4, 30);
    boltzmann.simulationOptions = {{"--particles", "120"}, {"--excitation", "60"}};
    boltzmann.until = 2000;  // the level counts only: their run to the time limit is long
    TempDir e, b;
    ASSERT_EQ(exportWith(entropy, e.path().string()), 0);
    ASSERT_EQ(exportWith(boltzmann, b.path().string()), 0);

    const Csv kelvo = readCsv(e / "data.csv");
    const auto col = columns(kelvo);
    // With 8 quanta the split columns end at split8, so the header follows the chosen size too.
    EXPECT_EQ(kelvo[0].back(), "split8");
    const auto& last = kelvo.back();
    // Quanta pass between the two systems and none is lost, so the two means add up to the 8
    // chosen.
    EXPECT_NEAR(number(last, col.at("E1_mean")) + number(last, col.at("E2_mean")), 8.0, 1e-9);
    // Each run stands in one split column, so the columns of a row add up to the number of runs. A
    // copy with more than 8 quanta could fall outside them.
    long runs = 0;
    for (int k = 0; k <= 8; ++k) runs += std::stol(last[col.at("split" + std::to_string(k))]);
    EXPECT_EQ(runs, 30);
    const Csv theory = readCsv(e / "theory.csv");
    EXPECT_EQ(theory[0], (std::vector<std::string>{"k", "runs", "fraction", "probability"}));
    // Row 0 of theory.csv is the header, hence k + 1. Its run counts are those of the last data
    // row.
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(theory[std::size_t(k) + 1][1], last[col.at("split" + std::to_string(k))]) << "k = " << k;

    const Csv boltz = readCsv(b / "data.csv");
    const auto bcol = columns(boltz);
    double particles = 0;
    // Eleven rounded means add up their errors, hence the wider tolerance: 0.00005 on each would
    // make 0.00055 on the sum.
    for (int L = 0; L <= 10; ++L) particles += number(boltz[1], bcol.at("n" + std::to_string(L) + "_mean"));
    EXPECT_NEAR(particles, 120, 1e-3) << "every run's particles are on the levels shown";
}

// The program started with `args` as a process would be, through its command line; its
// exit status, standard error in `err`.
int startWith(const std::vector<std::string>& args, std::string* err = nullptr)
{
    // Several starts share one process in these tests, so what the previous run left has to go
    // first.
    resetRun();
    std::ostringstream out, error;
    const CPStartup s = startupFromCommandLine(args, out, error);
    // Taken before gmain() runs, so `err` holds the messages of the startup alone.
    if (err) *err = error.str();
    // When startup decides that nothing is to run, its exit code is the result, and neither the
    // windowless mode nor the program options are touched here.
    if (!s.run) return s.exitCode;
    CPApplication::setWindowless(true);
    gmain();
    CPApplication::setWindowless(false);
    // The options are global; left in place, they would reach the next export of the same process.
    programOptions = {};
    return exportExitStatus();
}

const char* const exportFiles[] = {"data.csv", "theory.csv", "graphics.png", "results.png", "system.png"};

// Small ensembles of both simulations, so that each shard is quick.
const std::vector<std::vector<std::string>> smallEnsembles = {
    {"--simulation", "entropy", "--seed", "31", "--runs", "9", "--cells", "6,12", "--quanta", "5", "--demon"},
    {"--simulation", "boltzmann", "--seed", "31", "--runs", "9", "--particles", "20", "--excitation", "10", "--steps",
     "3000", "--mean-start", "1000"},
};

// Takes `args` by value, so the shared lists in smallEnsembles stay as they are.
std::vector<std::string> with(std::vector<std::string> args, std::initializer_list<std::string> more)
{
    args.insert(args.end(), more);
    return args;
}

TEST_F(EnsembleExportTest, ShardsMergeIntoTheBytesOfTheWholeEnsemble)
{
    for (const auto& ensemble : smallEnsembles) {
        TempDir whole;
        ASSERT_EQ(startWith(with(ensemble, {"--export", whole.path().string()})), 0);
        // Nine runs in one shard, in three equal ones, and in seven, which cannot be equal.
        for (const int shards : {1, 3, 7}) {
            // Holds the shard folders until the merge has read them; a TempDir local to the loop
            // below would be gone by then.
            std::vector<std::unique_ptr<TempDir>> parts;
            std::vector<std::string> merge = {"--merge", "", };
            TempDir merged;
            // The output folder comes right after --merge, and the shard folders follow it.
            merge[1] = merged.path().string();
            // The shards in any order.
            for (int i = shards; i >= 1; --i) {
                // For three shards the slices are 3/3, 2/3 and 1/3, so the merge gets them last
                // first.
                parts.push_back(std::make_unique<TempDir>());
                const std::string slice = std::to_string(i) + "/" + std::to_string(shards);
                ASSERT_EQ(startWith(with(ensemble, {"--shard", slice, "--export", parts.back()->path().string()})), 0);
                merge.push_back(parts.back()->path().string());
            }
            std::string err;
            ASSERT_EQ(startWith(merge, &err), 0) << err;
            // Equal bytes leave no room for sums whose rounding depends on how the runs were
            // grouped or in which order the shards were added.
            for (const char* name : exportFiles)
                EXPECT_TRUE(readBytes(whole / name) == readBytes(merged / name))
                    << ensemble[1] << ", " << shards << " shards: " << name;
        }
    }
}

// Shard I of N holds run I - 1 alone; its System view is that run's, as --stream shows it.
TEST_F(EnsembleExportTest, EveryRunOfAnEnsembleReplaysAloneWithItsStream)
{
    for (const auto& ensemble : smallEnsembles)
        for (const int run : {0, 4, 8}) {
            TempDir shard, alone;
            // Shards count from 1 and streams from 0: run 4 is shard 5/9 here and --stream 4
            // below.
            ASSERT_EQ(startWith(with(ensemble, {"--shard", std::to_string(run + 1) + "/9", "--export",
                                                shard.path().string()})),
                      0);
            std::vector<std::string> single = with(ensemble, {"--stream", std::to_string(run), "--export",
                                                              alone.path().string()});
            const auto runs = std::find(single.begin(), single.end(), "--runs");
            // Removes --runs together with its value, since this start is a single run. Both lists
            // contain the option; without it, runs + 2 would point past the end.
            single.erase(runs, runs + 2);
            ASSERT_EQ(startWith(single), 0);
            EXPECT_TRUE(readBytes(shard / "system.png") == readBytes(alone / "system.png"))
                << ensemble[1] << " run " << run;
        }
}

// More runs than one process makes: 12000 runs of the smallest entropy system in two
// shards, merged.
TEST_F(EnsembleExportTest, AnEnsembleLargerThanOneProcessTakesMakesItsRunsInShards)
{
    // One quantum in two systems leaves two splits, so split0 and split1 together count every run.
    const std::vector<std::string> ensemble = {"--simulation", "entropy", "--seed", "2", "--runs", "12000",
                                               "--cells", "2,2", "--quanta", "1", "--until", "100"};
    TempDir one, two, merged;
    std::string err;
    ASSERT_EQ(startWith(with(ensemble, {"--shard", "1/2", "--export", one.path().string()}), &err), 0) << err;
    ASSERT_EQ(startWith(with(ensemble, {"--shard", "2/2", "--export", two.path().string()}), &err), 0) << err;
    ASSERT_EQ(startWith({"--merge", merged.path().string(), one.path().string(), two.path().string()}, &err), 0) << err;
    for (const fs::path& dir : {one.path(), two.path(), merged.path()}) {
        const Csv data = readCsv(dir / "data.csv");
        const auto col = columns(data);
        long runs = 0;
        for (const char* k : {"split0", "split1"}) runs += std::stol(data.back()[col.at(k)]);
        // Half of the 12000 runs in each shard and the full number after the merge, so no run is
        // lost or counted twice.
        EXPECT_EQ(runs, dir == merged.path() ? 12000 : 6000) << dir;
    }
}

TEST_F(EnsembleExportTest, AMergeOfShardsThatDoNotMakeOneEnsembleFails)
{
    const auto& ensemble = smallEnsembles[0];
    TempDir one, two, other, out;
    ASSERT_EQ(startWith(with(ensemble, {"--shard", "1/2", "--export", one.path().string()})), 0);
    ASSERT_EQ(startWith(with(ensemble, {"--shard", "2/2", "--export", two.path().string()})), 0);
    // Numbered 2/2 like the shard that is missing, so its number fits and the merge has to notice
    // that the simulation differs.
    ASSERT_EQ(startWith(with(smallEnsembles[1], {"--shard", "2/2", "--export", other.path().string()})), 0);
    // In the last case `out` is an existing folder without an export in it, which is not the same
    // as a folder that is missing.
    const struct {
        std::vector<std::string> folders;
        const char* message;
    } cases[] = {
        {{one.path().string()}, "shard 2 of 2 is missing"},
        {{one.path().string(), one.path().string()}, "shard 1 of 2 is given twice"},
        {{one.path().string(), other.path().string()}, "holds a shard of another ensemble"},
        {{one.path().string(), out.path().string()}, "no shard export there"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> merge = {"--merge", (out.path() / "merged").string()};
        merge.insert(merge.end(), c.folders.begin(), c.folders.end());
        std::string err;
        EXPECT_EQ(startWith(merge, &err), 1) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // The output folder must not stay behind after a refused merge. All cases name the same
        // one, so a leftover would also spoil the cases after it.
        EXPECT_FALSE(fs::exists(out.path() / "merged")) << c.message;
    }
}

}  // namespace
}  // namespace cli
