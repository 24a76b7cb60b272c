/*
 * Checks what the export of one run writes and how it treats the folder it writes to. The first
 * tests make the same run twice, exported and through the windows, and compare pictures pixel by
 * pixel and CSV rows with the panel texts, which a callback records after each period under the
 * time shown. The later ones take snapshots of a folder around an export onto awkward targets: it
 * must replace its files completely or change nothing. Write failures are switched on through a
 * process-wide setting in file_writer, which -1 switches off again.
 */
#include "cli_fixture.h"
#include "folder_snapshot.h"
#include "platform/file_writer.h"

#include "boltzmann/state.h"
#include "boltzmann/graphs.h"
#include "boltzmann/values_panel.h"
#include "entropy/entropy.h"
#include "entropy/values_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace cli {
namespace {

// Compared as a whole with filesIn, so a file too many fails the test as well as one missing.
const std::set<std::string> exportFiles = {"data.csv", "graphics.png", "results.png", "system.png", "theory.csv"};

std::set<std::string> filesIn(const fs::path& dir)
{
    // A set, because directory_iterator gives its entries in no fixed order.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique in its table.
struct ExportCase {
    const char* name;
    ProgramOptions options;
};

// The two cases differ in --stop-at-equilibrium on purpose: EntropyCsvTest expects marked rows in
// the first and none in the second.
const ExportCase entropyCases[] = {
    {"entropy_stop_at_equilibrium", {.simulation = "entropy", .simulationOptions = {{"--stop-at-equilibrium", {}}}, .seed = 11u}},
    {"entropy_demon_no_color",
     {.simulation = "entropy", .simulationOptions = {{"--demon", {}}}, .seed = 5u, .speed = 3, .noColor = true}},
};
// The second case alone sets a screen size, which switches on the size checks in
// PicturesAreWhatTheWindowsHoldAfterTheSameRun.
const ExportCase boltzmannCases[] = {
    {"boltzmann", {.simulation = "boltzmann", .seed = 3u}},
    {"boltzmann_levels_no_color_vga",
     {.simulation = "boltzmann",
      .simulationOptions = {{"--excitation", "60"}, {"--show-levels", {}}},
      .seed = 7u,
      .noColor = true,
      .screen = ScreenSize{640, 480}}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// ExportCase; without it a failure would show the struct as raw bytes.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class ExportTest : public CliTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportTest, PicturesAreWhatTheWindowsHoldAfterTheSameRun)
{
    TempDir tmp;
    ASSERT_EQ(exportWith(GetParam().options, tmp.path().string()), 0);
    EXPECT_EQ(filesIn(tmp.path()), exportFiles);
    EXPECT_EQ(run().pF, nullptr) << "the export tears the windows down";

    // The window run comes second and starts anew from the same options and seed, so equal
    // pictures mean that both ways made the same run.
    const WindowRun run = runThroughWindows(GetParam().options);
    EXPECT_EQ(differences(tmp / "graphics.png", run.graphics), "");
    EXPECT_EQ(differences(tmp / "results.png", run.results), "");
    EXPECT_EQ(differences(tmp / "system.png", run.system), "");
    // The case without a screen option has no fixed sizes to check. Three quarters of 574 is
    // 430.5, cut to 430; the System view has a quarter of the 480 lines, 120.
    if (GetParam().options.screen) {
        // 640 x 480: diam 7, screen width 574; Graphics 3/4 of it by half the height.
        EXPECT_EQ(run.graphics.width(), 430);
        EXPECT_EQ(run.graphics.height(), 240);
        EXPECT_EQ(run.system.width(), 574);
        EXPECT_EQ(run.system.height(), 120);
    }
}

TEST_P(ExportTest, TwoExportsWithTheSameSeedAreByteIdentical)
{
    TempDir first, second, otherSeed;
    ASSERT_EQ(exportWith(GetParam().options, first.path().string()), 0);
    ASSERT_EQ(exportWith(GetParam().options, second.path().string()), 0);
    for (const std::string& name : exportFiles) {
        const std::string bytes = readBytes(first / name);
        // Two empty files would be equal too, so the content is checked first.
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_TRUE(bytes == readBytes(second / name)) << name;
    }
    ProgramOptions other = GetParam().options;
    // Each case in the tables sets a seed; without one the optional would be empty here and must
    // not be dereferenced.
    other.seed = *other.seed + 1;
    ASSERT_EQ(exportWith(other, otherSeed.path().string()), 0);
    // The counterpart to the comparison above, which a seed that is ignored would pass as well.
    EXPECT_FALSE(readBytes(first / "data.csv") == readBytes(otherSeed / "data.csv")) << "the seed was not used";
}

INSTANTIATE_TEST_SUITE_P(Entropy, ExportTest, ::testing::ValuesIn(entropyCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Boltzmann, ExportTest, ::testing::ValuesIn(boltzmannCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A value of the entropy panel as the CSV writes it: no blanks, no unit, nothing for
// "not def.".
std::string csvField(const std::string& panelText)
{
    // "12.34 bit" with blanks around it becomes "12.34", and "not def." becomes an empty field.
    // Trimming comes first, since both comparisons need the text without blanks at its ends.
    std::string s = trimmed(panelText);
    if (s == "not def.") return {};
    if (s.ends_with(" bit")) s.erase(s.size() - 4);
    return s;
}

class EntropyCsvTest : public CliTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(EntropyCsvTest, RowsAreThePanelOfEveryPeriodAndMarkTheEquilibriumPauses)
{
    TempDir tmp;
    ASSERT_EQ(exportWith(GetParam().options, tmp.path().string()), 0);
    const auto csv = readCsv(tmp / "data.csv");

    // If a time is shown more than once, the later texts replace the earlier ones.
    std::map<std::string, std::array<std::string, 8>> panels;  // by the time it shows
    const WindowRun run = runThroughWindows(GetParam().options, [&panels] {
        std::array<std::string, 8> texts;
        // Panel values 0 to 7 stand in the order of the CSV columns t to T2, so one index serves
        // both sides below.
        for (int j = 0; j < 8; ++j) texts[std::size_t(j)] = csvField(lastPanelTextKelvo(j));
        panels[texts[0]] = texts;
    });

    // The header and 2000 rows: one for each 100 time units, from t = 100 to t = 200000.
    ASSERT_EQ(csv.size(), 2001u);
    EXPECT_EQ(csv[0], (std::vector<std::string>{"t", "E1", "E2", "S1", "S2", "S", "T1", "T2", "equilibrium"}));
    std::vector<std::int32_t> pauses;
    for (std::size_t r = 1; r < csv.size(); ++r) {
        const auto& row = csv[r];
        ASSERT_EQ(row.size(), 9u) << "row " << r;
        ASSERT_EQ(row[0], std::to_string(100 * r));
        const auto panel = panels.find(row[0]);
        // ASSERT, because the next line reads through the iterator, which a missing time would
        // leave at the end of the map.
        ASSERT_NE(panel, panels.end()) << "the windows never showed t = " << row[0];
        for (std::size_t j = 1; j < 8; ++j) EXPECT_EQ(row[j], panel->second[j]) << "t = " << row[0] << ", column " << j;
        // The ninth column has no panel text. The times it marks are collected and compared with
        // the notices of the window run.
        if (row[8] == "1") pauses.push_back(std::stoi(row[0]));
        else EXPECT_EQ(row[8], "0");
    }
    // With the option on, this seed reaches the split; with it off no row is marked.
    EXPECT_EQ(pauses, run.notices);
    // Also keeps the comparison of pauses from passing with two empty lists where the option
    // should have caused some.
    EXPECT_EQ(!pauses.empty(), GetParam().options.simulationOptions.contains("--stop-at-equilibrium"));
    // Spot checks against the panel's wording.
    EXPECT_EQ(csv[1][6], "") << "at t = 100 system 1 has its 20 quanta: no temperature";
    // The panel still holds the last period of the window run, so it has to show the time of the
    // last row.
    EXPECT_EQ(trimmed(lastPanelTextKelvo(0)), "200000");
}

INSTANTIATE_TEST_SUITE_P(Entropy, EntropyCsvTest, ::testing::ValuesIn(entropyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the Boltzmann windows showed at the end of a period.
struct BoltzmannView {
    // Index L is the energy level, 0 to 10, in both arrays.
    std::array<int, 11> counts{}, means{};
    // y0 and y10 are compared only when this is true; otherwise no fitted curve was on screen.
    bool curve = false;
    float y0 = 0, y10 = 0;  // the fitted curve at energies 0 and 1
    std::string temperature;
};

class BoltzmannCsvTest : public CliTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(BoltzmannCsvTest, RowsAreTheHistogramMeanFitAndPanelOfEveryPeriod)
{
    TempDir tmp;
    ASSERT_EQ(exportWith(GetParam().options, tmp.path().string()), 0);
    const auto csv = readCsv(tmp / "data.csv");

    std::map<std::string, BoltzmannView> views;  // by the time the panel shows
    // Copies the values at the end of each period, because the windows and the state behind them
    // are overwritten by the next one.
    runThroughWindows(GetParam().options, [&views] {
        BoltzmannView v;
        for (int L = 0; L <= 10; ++L) {
            v.counts[std::size_t(L)] = shownBoltz().b[L];
            v.means[std::size_t(L)] = boltzState(run()).graphs.bMeanold[L];
        }
        v.curve = curveShownBoltz();
        v.y0 = boltzState(run()).graphs.y[0];
        // Ten curve points make one unit of energy, so index 10 lies at energy 1.
        v.y10 = boltzState(run()).graphs.y[10];
        v.temperature = trimmed(boltzPanelTexts().temperature);
        // Brought to the form of the CSV, which leaves an undefined temperature empty.
        if (v.temperature == "not def.") v.temperature.clear();
        views[trimmed(boltzPanelTexts().time)] = v;
    });

    ASSERT_EQ(csv.size(), 5002u) << "t = 0..5000";
    // 26 columns: t, eleven counts from 1, eleven means from 12, and A, slope and T at 23 to 25.
    ASSERT_EQ(csv[0].size(), 26u);
    EXPECT_EQ(csv[0][0], "t");
    EXPECT_EQ(csv[0][1], "n0");
    EXPECT_EQ(csv[0][11], "n10");
    EXPECT_EQ(csv[0][12], "mean0");
    EXPECT_EQ(csv[0][22], "mean10");
    EXPECT_EQ((std::vector<std::string>(csv[0].end() - 3, csv[0].end())), (std::vector<std::string>{"A", "slope", "T"}));

    int meanRows = 0, fittedRows = 0;
    for (std::size_t r = 1; r < csv.size(); ++r) {
        const auto& row = csv[r];
        // Row 1 is t = 0, so the time is one less than the row number, unlike the entropy rows,
        // which begin at t = 100.
        const int time = static_cast<int>(r) - 1;
        ASSERT_EQ(row.size(), 26u) << "row " << r;
        ASSERT_EQ(row[0], std::to_string(time));
        const auto seen = views.find(row[0]);
        ASSERT_NE(seen, views.end()) << "the panel never showed t = " << row[0];
        const BoltzmannView& v = seen->second;
        for (std::size_t L = 0; L <= 10; ++L) ASSERT_EQ(row[1 + L], std::to_string(v.counts[L])) << "t = " << time;

        // Means and fit stand in every hundredth row from t = 600 on; in the others all 14 columns
        // from 12 to 25 must be empty.
        if (time < 600 || time % 100 != 0) {
            for (std::size_t c = 12; c < 26; ++c) ASSERT_EQ(row[c], "") << "t = " << time << ", column " << c;
            continue;
        }
        ++meanRows;
        for (std::size_t L = 0; L <= 10; ++L) EXPECT_EQ(row[12 + L], std::to_string(v.means[L])) << "t = " << time;
        // Checked before the curve, so an undefined temperature has to match as well.
        EXPECT_EQ(row[25], v.temperature) << "t = " << time;
        if (!v.curve) continue;
        ++fittedRows;
        // The drawn curve is A e^(slope x): A at energy 0, A e^slope at energy 1.
        const double A = std::stod(row[23]), slope = std::stod(row[24]);
        // A relative tolerance, since A is not bounded and the curve is kept in float.
        EXPECT_NEAR(A, v.y0, 1e-4 * std::abs(v.y0)) << "t = " << time;
        // Dividing the two points cancels A: ln(A e^slope / A) is the slope. With y0 = 20 and y10
        // = 2.7067 it is ln(0.1353), about -2.
        EXPECT_NEAR(slope, std::log(double(v.y10) / v.y0), 1e-4) << "t = " << time;
    }
    // From 600 to 5000 in steps of 100: (5000 - 600) / 100 + 1 = 45.
    EXPECT_EQ(meanRows, 45);
    // Some periods may lack a fit, but if nearly all did, the checks of A and slope would be
    // skipped unnoticed.
    EXPECT_GT(fittedRows, 40);
}

INSTANTIATE_TEST_SUITE_P(Boltzmann, BoltzmannCsvTest, ::testing::ValuesIn(boltzmannCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What lies in the export folder before a new export, made over the files of an
// earlier export (other seed); false when this test may not make it.
struct TargetCase {
    const char* name;
    std::function<bool(const std::string& dir)> setUp;
    // The part of the message after the folder's name, compared word for word, with the reason
    // behind the file name.
    const char* error;  // "" when the export succeeds
};

// create_symlink does not replace an existing file, so the old one is removed first. Its error
// code is overwritten by the second call, and the result tells whether the link was made.
bool symlinkTo(const std::string& to, const std::string& at)
{
    std::error_code ec;
    fs::remove(at, ec);
    fs::create_symlink(to, at, ec);
    return !ec;
}

const TargetCase targetCases[] = {
    {"earlier_export", [](const std::string&) { return true; }, ""},
    {"link_to_a_regular_file",
     [](const std::string& d) {
         fs::create_directory(d + "/elsewhere");
         // The temporary stream is closed at the end of the statement, so the file is complete
         // before the link points to it.
         std::ofstream(d + "/elsewhere/data.csv") << "old";
         return symlinkTo(d + "/elsewhere/data.csv", d + "/data.csv");
     },
     ""},
    {"link_to_a_device",
     [](const std::string& d) {
         fs::create_directory(d + "/dev");
         // The device lies inside the test folder. Where it cannot be made, the result is false
         // and the test is skipped, not failed.
         return makeFullDevice(d + "/dev/full") && symlinkTo(d + "/dev/full", d + "/data.csv");
     },
     "data.csv: not a regular file"},
    {"folder_where_a_picture_goes",
     [](const std::string& d) {
         // The earlier picture has to go before a folder can take its name.
         fs::remove(d + "/system.png");
         return fs::create_directory(d + "/system.png");
     },
     "system.png: Is a directory"},
    {"dangling_link", [](const std::string& d) { return symlinkTo(d + "/nowhere.csv", d + "/data.csv"); },
     "data.csv: a symbolic link to a missing file"},
    {"full_disk",
     [](const std::string&) {
         // A full disk part way through the pictures.
         file_writer::failWritesAfterForTests(3000, ENOSPC);
         return true;
     },
     "results.png: No space left on device"},
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class ExportTargetTest : public CliTest, public ::testing::WithParamInterface<TargetCase> {
protected:
    void TearDown() override
    {
        // Needed for a test that ends early: a limit still in force would make the exports of
        // later tests fail.
        file_writer::failWritesAfterForTests(-1, 0);
        CliTest::TearDown();
    }
};

// The two runs differ in their seed alone, so both exports have the same file names with different
// contents.
const ProgramOptions earlierRun = {.simulation = "boltzmann", .seed = 4u};
const ProgramOptions newRun = {.simulation = "boltzmann", .seed = 3u};

// The four files of an export, as the folder snapshot lists them.
FolderSnapshot exportOf(const ProgramOptions& o)
{
    TempDir fresh;
    // EXPECT and not ASSERT, which GoogleTest allows in void functions only.
    EXPECT_EQ(CliTest::exportWith(o, fresh.path().string()), 0);
    return snapshotOf(fresh.path().string());
}

TEST_P(ExportTargetTest, WritesAllFourFilesOrLeavesTheFolderByteForByteAsItWas)
{
    const TargetCase& c = GetParam();
    TempDir tmp;
    const std::string dir = tmp.path().string();
    ASSERT_EQ(exportWith(earlierRun, dir), 0);
    // Made before setUp, because the full_disk case limits all writes from then on and would make
    // this export fail too.
    const FolderSnapshot written = exportOf(newRun);
    if (!c.setUp(dir)) GTEST_SKIP() << "cannot make the target here (needs mknod)";
    // Taken after setUp, so "unchanged" includes the link, device or folder that the case put
    // there.
    const FolderSnapshot before = snapshotOf(dir);

    ::testing::internal::CaptureStderr();
    const int status = exportWith(newRun, dir);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Switched off as soon as the export is over, before any check can leave the test.
    file_writer::failWritesAfterForTests(-1, 0);

    if (*c.error) {
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err, "entropy-simulation: cannot write " + dir + "/" + c.error + "; the export changed nothing in " +
                           dir + "\n");
        // The same files with the same bytes, and nothing new beside them.
        EXPECT_EQ(snapshotOf(dir), before);
        return;
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, "");
    // Starts from the folder as it was and replaces what the export writes, so anything else that
    // lay there has to survive.
    FolderSnapshot expected = before;
    for (const auto& [name, bytes] : written) expected[name] = bytes;
    if (fs::is_symlink(dir + "/data.csv")) {
        // The loop above gave data.csv the new bytes. For a link that is undone, and the new bytes
        // are expected in the file it points to.
        expected["data.csv"] = before.at("data.csv");  // the link stays; its file has the new rows
        expected["elsewhere/data.csv"] = written.at("data.csv");
    }
    EXPECT_EQ(snapshotOf(dir), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ExportTargetTest, ::testing::ValuesIn(targetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, AnExportThatDoesNotFitOnASmallFileSystemKeepsTheEarlierOne)
{
    TempDir tmp;
    const std::string top = tmp / "small";
    fs::create_directory(top);
    // Declared after `tmp` and so destroyed before it, while the folder it is mounted on still
    // exists.
    SmallFileSystem small(top, "128k");
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a file system here";
    // An earlier export fits (about 100 KB); a second one beside it does not.
    const std::string dir = top + "/export";
    fs::create_directory(dir);
    ASSERT_EQ(exportWith({.simulation = "entropy", .seed = 1u}, dir), 0);
    const FolderSnapshot before = snapshotOf(dir);
    // An early check that the first export is complete, so that the comparison below has something
    // to lose.
    ASSERT_EQ(before.size(), 5u);

    ::testing::internal::CaptureStderr();
    const int status = exportWith({.simulation = "entropy", .seed = 2u}, dir);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find(": No space left on device; the export changed nothing in " + dir + "\n"), std::string::npos)
        << err;
    // The disk filled up after part of the new export was written; the earlier files must not have
    // lost a byte.
    EXPECT_EQ(snapshotOf(dir), before);
    // The one extra entry is the export folder itself, so 5 files make 6. A half-written folder
    // beside it would raise the number.
    EXPECT_EQ(snapshotOf(top).size(), before.size() + 1) << "a hidden folder is left beside the export";

    // The top folder of a file system cannot be exchanged: a new export goes in, but one
    // over an earlier export is refused, the earlier one kept.
    fs::remove_all(dir);
    // The mount point serves as export folder now. It is empty after remove_all, so nothing has to
    // be exchanged and the export succeeds.
    ASSERT_EQ(exportWith({.simulation = "entropy", .seed = 1u, .until = 0}, top), 0);
    const FolderSnapshot first = snapshotOf(top);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(exportWith({.simulation = "entropy", .seed = 2u, .until = 0}, top), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "entropy-simulation: cannot replace the files in " + top +
                  " all at once: it is the top folder of a file system; they are kept as they were; the export "
                  "changed nothing in " + top + "\n");
    EXPECT_EQ(snapshotOf(top), first);
}

// The folder's name as bytes, from the command line to the files: not UTF-8 here.
TEST_F(CliTest, AFolderWhoseNameIsNotUtf8TakesTheExport)
{
    TempDir tmp;
    // The bytes E9 and FC are é and ü in Latin-1 but not valid UTF-8 here. A hex escape takes in
    // all hex digits that follow it, so the next character must not be one; "/" and "r" end it.
    const std::string dir = tmp / "caf\xe9/d\xfcr";
    std::ostringstream out, err;
    const CPStartup startup =
        startupFromCommandLine({"--simulation", "boltzmann", "--seed", "3", "--export", dir}, out, err);
    ASSERT_TRUE(startup.run) << err.str();
    EXPECT_EQ(exportWith(newRun, dir), 0);
    // Shows that the files arrived under exactly these bytes, since the snapshot opens the folder
    // by the same string.
    EXPECT_EQ(snapshotOf(dir), exportOf(newRun));
}

// A folder the export made for itself goes again when the export fails.
TEST_F(CliTest, AFailedExportTakesAwayTheFoldersItMade)
{
    TempDir tmp;
    // Two levels that do not exist yet, so the cleanup has to remove the parent as well.
    const std::string dir = tmp / "new/sub";
    std::ostringstream out, err;
    ASSERT_TRUE(startupFromCommandLine({"--simulation", "boltzmann", "--export", dir}, out, err).run) << err.str();
    // The folders are there after startup, before any export has begun; a failing export therefore
    // has to know that they were made for it.
    EXPECT_TRUE(fs::is_directory(dir));
    // With a limit of 0 the first write already fails.
    file_writer::failWritesAfterForTests(0, ENOSPC);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(exportWith(newRun, dir), 1);
    ::testing::internal::GetCapturedStderr();
    file_writer::failWritesAfterForTests(-1, 0);
    // Neither new/sub nor new is left, while the temporary folder, which was there before, stays.
    EXPECT_EQ(snapshotOf(tmp.path().string()), FolderSnapshot{});
}

}  // namespace
}  // namespace cli
