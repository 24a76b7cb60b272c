/*
 * Checks how the program reads its command line, from a list of arguments to the messages, exit
 * status and settings that follow. Bad and good command lines stand in two tables whose rows each
 * run as a test of their own; bad ones go through startupFromCommandLine, good ones through
 * parseCommandLine. Further tests follow the options into the export folder, into each
 * simulation's settings and into an opened simulation with its menu marks and pixels. They share
 * the global programOptions, which has to be filled before gmain or applyStartOptions is called,
 * and resetRun stands between two runs within one test.
 */
#include "cli_fixture.h"
#include "folder_snapshot.h"

#include "boltzmann/state.h"
#include "boltzmann/settings.h"
#include "einstein/settings.h"
#include "entropy/settings.h"
#include "app/start_options.h"
#include "build_info.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace cli {
namespace {

using Args = std::vector<std::string>;

// What one startup gave back. The two streams are kept apart so that a test can also require one
// of them to stay empty.
struct Outcome {
    CPStartup startup;
    std::string out, err;
};

// Hands string streams to the startup in place of the real ones, so its text can be compared. The
// options it takes are not in the result: callers find them in the global programOptions, which is
// not cleared here.
Outcome startWith(const Args& args)
{
    std::ostringstream out, err;
    Outcome o;
    o.startup = startupFromCommandLine(args, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

// A bad command line: exit status 2 before anything runs, one message naming the
// option and what it accepts, a hint at --help, and no options taken.
void expectRefused(const Args& args, const std::string& message)
{
    // Emptied first, because the last check compares it with a default ProgramOptions and anything
    // left from an earlier call would fail that.
    programOptions = {};
    const Outcome o = startWith(args);
    EXPECT_FALSE(o.startup.run);
    EXPECT_EQ(o.startup.exitCode, 2);
    EXPECT_EQ(o.out, "");
    // The whole text is compared, so a second complaint about the same command line would fail the
    // test too.
    EXPECT_EQ(o.err, "entropy-simulation: " + message + "\nTry 'entropy-simulation --help'.\n");
    EXPECT_EQ(programOptions, ProgramOptions{});
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores. The message leaves out the program's name and the hint, which
// expectRefused adds.
struct BadCase {
    const char* name;
    Args args;
    const char* message;
};

// Some limits in the messages depend on other arguments. The excitation starts at a quarter of the
// particles, rounded up: 400 particles give 100..400, and 21 give 6..21, as 21 / 4 is 5.25. The
// quanta end at 20 by default but at 40 after --cells 40,40, even when --cells comes second. With
// 10000 runs a slice at most, 30000 runs need 3 slices, so 1/2 is refused. Several rows sit one
// step outside a range, such as 19 and 81 for 20..80.
const BadCase badCases[] = {
    {"unknown_long", {"--colour"}, "unrecognized option '--colour'"},
    {"unknown_short", {"-s", "entropy"}, "unrecognized option '-s'"},
    {"positional", {"entropy"}, "unexpected argument 'entropy'"},
    {"argument_after_dashes", {"--", "--demon"}, "unexpected argument '--demon'"},
    {"simulation_missing", {"--simulation"}, "--simulation: expected 'entropy', 'boltzmann' or 'einstein', got nothing"},
    {"simulation_unknown", {"--simulation", "kelvo"}, "--simulation: expected 'entropy', 'boltzmann' or 'einstein', got 'kelvo'"},
    {"seed_missing", {"--seed"}, "--seed: expected a whole number 0..4294967295, got nothing"},
    {"seed_text", {"--seed", "abc"}, "--seed: expected a whole number 0..4294967295, got 'abc'"},
    {"seed_negative", {"--seed=-1"}, "--seed: expected a whole number 0..4294967295, got '-1'"},
    {"seed_too_big", {"--seed", "4294967296"}, "--seed: expected a whole number 0..4294967295, got '4294967296'"},
    {"speed_text", {"--speed", "x"}, "--speed: expected a whole number 1..100, got 'x'"},
    {"speed_zero", {"--speed", "0"}, "--speed: expected a whole number 1..100, got '0'"},
    {"speed_101", {"--speed=101"}, "--speed: expected a whole number 1..100, got '101'"},
    {"speed_fraction", {"--speed", "2.5"}, "--speed: expected a whole number 1..100, got '2.5'"},
    {"speed_plus", {"--speed", "+5"}, "--speed: expected a whole number 1..100, got '+5'"},
    {"speed_empty", {"--speed="}, "--speed: expected a whole number 1..100, got ''"},
    {"speed_takes_next_option", {"--speed", "--demon"}, "--speed: expected a whole number 1..100, got '--demon'"},
    {"excitation_19", {"--excitation", "19"}, "--excitation: expected a whole number 20..80, got '19'"},
    {"excitation_81", {"--excitation", "81"}, "--excitation: expected a whole number 20..80, got '81'"},
    // The excitation's range follows the particles, given before or after it.
    {"excitation_below_a_quarter", {"--excitation", "99", "--particles", "400"},
     "--excitation: expected a whole number 100..400, got '99'"},
    {"excitation_above_the_particles", {"--particles=21", "--excitation=22"},
     "--excitation: expected a whole number 6..21, got '22'"},
    {"particles_19", {"--particles", "19"}, "--particles: expected a whole number 20..400, got '19'"},
    {"cells_one_number", {"--cells", "40"}, "--cells: expected N1,N2, each a whole number 2..200, got '40'"},
    {"cells_too_many", {"--cells", "2,201"}, "--cells: expected N1,N2, each a whole number 2..200, got '2,201'"},
    {"cells_one", {"--cells=1,60"}, "--cells: expected N1,N2, each a whole number 2..200, got '1,60'"},
    {"quanta_above_system_1", {"--quanta", "41", "--cells", "40,40"},
     "--quanta: expected a whole number 1..40, got '41'"},
    {"quanta_zero", {"--quanta", "0"}, "--quanta: expected a whole number 1..20, got '0'"},
    {"view_unknown", {"--view", "bars"}, "--view: expected 'split' or 'time', got 'bars'"},
    {"theory_with_value", {"--theory=yes"}, "--theory: takes no value, got 'yes'"},
    {"flag_with_value", {"--demon=yes"}, "--demon: takes no value, got 'yes'"},
    {"help_with_value", {"--help=all"}, "--help: takes no value, got 'all'"},
    {"export_missing", {"--simulation", "entropy", "--export"}, "--export: expected a folder, got nothing"},
    {"export_empty", {"--simulation", "entropy", "--export="}, "--export: expected a folder, got ''"},
    {"export_takes_next_option", {"--simulation", "entropy", "--export", "--demon"},
     "--export: expected a folder, got '--demon' (for a folder of that name write ./--demon)"},
    {"export_without_simulation", {"--export", "/tmp/cli-never-made"}, "--export: needs --simulation entropy|boltzmann|einstein"},
    {"screen_too_small", {"--simulation", "entropy", "--export", "/tmp/cli-never-made", "--screen", "639x480"},
     "--screen: expected WIDTHxHEIGHT, width 640..7680 and height 480..4320, got '639x480'"},
    {"screen_no_x", {"--simulation", "entropy", "--export", "/tmp/cli-never-made", "--screen", "1024"},
     "--screen: expected WIDTHxHEIGHT, width 640..7680 and height 480..4320, got '1024'"},
    {"record_without_export", {"--simulation", "entropy", "--record", "/tmp/cli-never-made/run.gif"},
     "--record: needs --export"},
    {"record_other_extension", {"--record", "run.png"},
     "--record: expected a file name ending in .gif or .mp4, got 'run.png'"},
    {"record_missing", {"--record"}, "--record: expected a file name ending in .gif or .mp4, got nothing"},
    {"first_error_counts", {"--speed", "0", "--bogus"}, "--speed: expected a whole number 1..100, got '0'"},
    {"until_without_export", {"--until", "0"}, "--until: needs --export"},
    {"until_negative", {"--simulation", "entropy", "--export", "/tmp/cli-never-made", "--until", "-1"},
     "--until: expected a whole number 0..2147483647, got '-1'"},
    {"toolkit_option_without_value", {"--demon", "-platform"}, "-platform: expected a value, got nothing"},
    // An option given twice may contradict itself; either form of it counts.
    {"simulation_twice", {"--simulation", "entropy", "--simulation", "boltzmann"},
     "--simulation: given more than once"},
    {"speed_twice_in_both_forms", {"--speed", "3", "--speed=100"}, "--speed: given more than once"},
    {"flag_twice", {"--demon", "--demon"}, "--demon: given more than once"},
    {"boltzmann_option_with_entropy", {"--simulation", "entropy", "--particles", "100"},
     "--particles: an option of the Boltzmann simulation, not of --simulation entropy"},
    {"boltzmann_flag_before_entropy", {"--theory", "--simulation=entropy"},
     "--theory: an option of the Boltzmann simulation, not of --simulation entropy"},
    {"entropy_option_with_boltzmann", {"--simulation", "boltzmann", "--cells", "40,40", "--export", "out"},
     "--cells: an option of the entropy simulation, not of --simulation boltzmann"},
    {"einstein_option_with_entropy", {"--oscillators", "3,3", "--simulation", "entropy"},
     "--oscillators: an option of the Einstein solid, not of --simulation entropy"},
    {"shared_option_with_neither", {"--simulation", "boltzmann", "--quanta", "5"},
     "--quanta: an option of the entropy simulation, not of --simulation boltzmann"},
    {"einstein_quanta_1001", {"--simulation", "einstein", "--quanta", "1001"},
     "--quanta: expected a whole number 1..1000, got '1001'"},
    // Without --simulation an option that several simulations have is the first one's.
    {"quanta_without_simulation_fill_system_1", {"--quanta", "100"},
     "--quanta: expected a whole number 1..20, got '100'"},
    {"oscillators_zero", {"--oscillators", "0,3"}, "--oscillators: expected NA,NB, each a whole number 1..400, got '0,3'"},
    {"steps_zero", {"--steps", "0"}, "--steps: expected a whole number 1..2000000000, got '0'"},
    {"toolkit_flag_with_value", {"-reverse=yes"}, "unrecognized option '-reverse=yes'"},
    // An ensemble's streams, shards and their merge.
    {"stream_with_runs", {"--stream", "3", "--runs", "5"},
     "--stream: makes one run of an ensemble alone; give no --runs above 1"},
    {"stream_too_big", {"--stream", "10000"}, "--stream: expected a whole number 0..9999, got '10000'"},
    {"runs_above_one_machine", {"--runs", "10001"}, "--runs: above 10000 only with --shard"},
    {"shard_zero", {"--shard", "0/3"}, "--shard: expected I/K, the I-th of K slices, 1 <= I <= K, got '0/3'"},
    {"shard_past_slices", {"--shard", "4/3"}, "--shard: expected I/K, the I-th of K slices, 1 <= I <= K, got '4/3'"},
    {"shard_without_export", {"--shard", "1/2", "--runs", "4", "--seed", "1"}, "--shard: needs --export"},
    {"shard_without_seed", {"--simulation", "entropy", "--export", "/tmp/cli-never-made", "--shard", "1/2", "--runs", "4"},
     "--shard: needs --seed, the same for every shard"},
    {"shard_of_one_run", {"--simulation", "entropy", "--export", "/tmp/cli-never-made", "--seed", "1", "--shard", "1/2"},
     "--shard: needs --runs N above 1"},
    {"more_shards_than_runs",
     {"--simulation", "entropy", "--export", "/tmp/cli-never-made", "--seed", "1", "--runs", "3", "--shard", "1/4"},
     "--shard: at most 3 slices of 3 runs"},
    {"slices_too_large",
     {"--simulation", "entropy", "--export", "/tmp/cli-never-made", "--seed", "1", "--runs", "30000", "--shard", "1/2"},
     "--shard: at most 10000 runs a slice, so at least 3 slices of 30000 runs"},
    {"merge_without_shards", {"--merge", "out"}, "--merge: expected the shards' folders after the folder to write"},
    {"merge_with_options", {"--merge", "out", "a", "b", "--seed", "1"},
     "--merge: takes its options from the shards; give no others"},
};

// GoogleTest finds this by the argument's type when it prints a parameter; without it a failing
// test would show the raw bytes of the row.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring a second testing::Test
// base beside the one that CliTest already has.
class BadInputTest : public CliTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInputTest, IsRefusedWithExitStatus2AndAMessage)
{
    expectRefused(GetParam().args, GetParam().message);
    // Rows that pass this path to --export have to be refused before any folder is made. The path
    // is the same for all of them, so a folder made by one row would fail the rows after it as
    // well.
    EXPECT_FALSE(fs::exists("/tmp/cli-never-made"));
}

// The row's name replaces the running number in the test's name, which then ends in, say,
// /seed_text. A failure can be traced to its row, and rows can be added in between without
// renaming others.
INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::ValuesIn(badCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Good options, but a folder that cannot take the files: status 1 before the run, the
// system's reason, and nothing made.
TEST_F(CliTest, ExportFolderThatCannotBeMadeOrWrittenIsRefusedBeforeTheRun)
{
    TempDir tmp;
    const std::string file = tmp / "plain-file";
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // startup looks at it.
    std::ofstream(file) << "x";
    const std::string readOnly = tmp / "read-only";
    fs::create_directory(readOnly);
    // Without the write right the folder can still be listed and entered, but an ordinary user can
    // make nothing in it.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string dangling = tmp / "dangling";
    // The target is never made, so the link exists while what it points to does not.
    fs::create_symlink(tmp / "nowhere", dangling);
    const std::string small = tmp / "small";
    fs::create_directory(small);
    SmallFileSystem full(small, "4k");
    // The 8192 bytes are twice the 4k asked for, so this write cannot finish; what counts is the
    // space it uses up. Where the mount did not succeed there is nothing to fill, and the case is
    // left out below as well.
    if (full.mounted()) std::ofstream(small + "/filler") << std::string(8192, 'x');

    // Holds strings rather than the pointers of BadCase, since the temporary paths are known only
    // at run time. The message leaves out the program's name and the option, which the loop adds.
    struct Case {
        std::string dir, message;
    };
    // These cases hold for any user. The two that depend on the user's rights or on a successful
    // mount are added after the list.
    std::vector<Case> cases = {
        {file, "'" + file + "' is not a folder"},
        {file + "/sub", "cannot create the folder '" + file + "/sub': Not a directory"},
        {dangling, "'" + dangling + "' is a symbolic link to a missing folder"},
        // /proc takes no new files, not even from root, who may write into a read-only folder.
        {"/proc", "cannot write into the folder '/proc': the folder takes no new files"},
        {"/proc/new/sub", "cannot create the folder '/proc/new/sub': '/proc' takes no new folders"},
        // A folder that the path leaves again is not made: the system finds no "a" in "a/..".
        {tmp / "a/../b/out", "cannot create the folder '" + tmp / "a/../b/out" + "': No such file or directory"},
    };
    // Tries whether the mode really keeps this user out. Root can write here in spite of it, and
    // then the startup would rightly accept the folder, so the case is added only when the probe
    // fails. A probe that succeeds leaves its file behind, which is harmless because the snapshot
    // is taken later.
    if (!std::ofstream(readOnly + "/probe"))
        cases.push_back({readOnly + "/new", "cannot create the folder '" + readOnly + "/new': Permission denied"});
    if (full.mounted()) cases.push_back({small, "cannot write into the folder '" + small + "': No space left on device"});

    // Taken after all preparations, so that the filler, the link and a possible probe file count
    // as already there. Only what the startups make or remove can then show as a difference.
    const FolderSnapshot before = snapshotOf(tmp.path().string(), 2);
    for (const Case& c : cases) {
        programOptions = {};
        // Apart from the folder these options are accepted, so the refusal can come only from the
        // folder.
        const Outcome o = startWith({"--simulation", "boltzmann", "--export", c.dir});
        EXPECT_FALSE(o.startup.run) << c.dir;
        EXPECT_EQ(o.startup.exitCode, 1) << c.dir;
        EXPECT_EQ(o.out, "");
        // No hint at --help follows here, unlike after a bad command line: the arguments were well
        // formed, and the status is 1 instead of 2.
        EXPECT_EQ(o.err, "entropy-simulation: --export: " + c.message + "\n");
        EXPECT_EQ(programOptions, ProgramOptions{});
    }
    // Compared once after all the cases. It also catches parents made on the way to a folder that
    // was then refused.
    EXPECT_EQ(snapshotOf(tmp.path().string(), 2), before);
    // The owner's rights come back before the test ends, since an ordinary user cannot delete
    // files inside a folder that lacks the write right.
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST_F(CliTest, HelpAndVersionGoToStandardOutputAndEndWithStatus0)
{
    // In the third list an unknown option follows --help. Reading has already settled on the help
    // by then, so there is neither an error nor status 2.
    for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"--speed", "5", "--help", "--bogus"}}) {
        const Outcome o = startWith(args);
        EXPECT_FALSE(o.startup.run);
        EXPECT_EQ(o.startup.exitCode, 0);
        EXPECT_EQ(o.err, "");
        EXPECT_TRUE(o.out.starts_with("Usage: entropy-simulation [OPTION]...\n"));
        // Each text is searched for as a part of the help, so '--simulation entropy|boltzmann' is
        // also found where further names follow it.
        for (const char* option : {"--simulation entropy|boltzmann", "--seed N", "--speed N", "--excitation N",
                                   "--demon", "--stop-at-equilibrium", "--no-color", "--show-levels",
                                   "--export DIR", "--screen WxH", "--until STEPS", "--help", "--version"})
            EXPECT_NE(o.out.find(option), std::string::npos) << option;
    }
    const Outcome v = startWith({"--version"});
    EXPECT_FALSE(v.startup.run);
    EXPECT_EQ(v.startup.exitCode, 0);
    // The version of the build, the licence; help2man reads the first line.
    EXPECT_TRUE(v.out.starts_with("entropy-simulation (Entropy Simulation) " + std::string(programVersion) + "\n"))
        << v.out;
    EXPECT_NE(v.out.find("License MIT"), std::string::npos);
    // The --speed 5 given before --help above must leave no trace either: a command line that only
    // prints something takes no options.
    EXPECT_EQ(programOptions, ProgramOptions{});
}

// One row of the table. The options are the complete expected result: fields that a row does not
// name keep their defaults, so the comparison also fails when the parser sets something that was
// not asked for.
struct GoodCase {
    const char* name;
    Args args;
    ProgramOptions options;
};

// Options of a single simulation stay as pairs of name and text, to be read later by that
// simulation: --quanta=20 becomes {"--quanta", "20"}, the same as in the two-argument form, and a
// flag carries {}. General options such as the seed are already turned into numbers. An export
// without --screen gets 1024 by 768, while a command line with neither leaves the screen unset.
// The toolkit's options are passed over together with their values, so 'offscreen' after -platform
// is not taken for an unexpected argument.
const GoodCase goodCases[] = {
    {"none", {}, {}},
    {"simulation", {"--simulation", "entropy"}, {.simulation = "entropy"}},
    {"equals_form", {"--simulation=boltzmann", "--seed=0"},
     {.simulation = "boltzmann", .seed = 0u}},
    {"all_start_values",
     {"--seed", "4294967295", "--speed", "1", "--excitation", "80", "--demon", "--stop-at-equilibrium", "--no-color",
      "--show-levels"},
     {.simulationOptions = {{"--excitation", "80"}, {"--demon", {}}, {"--stop-at-equilibrium", {}}, {"--show-levels", {}}},
      .seed = 4294967295u,
      .speed = 1,
      .noColor = true}},
    {"end_of_options", {"--no-color", "--"}, {.noColor = true}},
    {"sizes_and_views",
     {"--cells", "40,40", "--quanta=20", "--particles", "400", "--excitation", "100", "--view", "split", "--theory",
      "--log-scale"},
     {.simulationOptions = {{"--cells", "40,40"},
                            {"--quanta", "20"},
                            {"--particles", "400"},
                            {"--excitation", "100"},
                            {"--view", "split"},
                            {"--theory", {}},
                            {"--log-scale", {}}}}},
    {"options_of_the_simulation_chosen",
     {"--simulation", "boltzmann", "--particles", "100", "--theory", "--runs", "3", "--no-color"},
     {.simulation = "boltzmann",
      .simulationOptions = {{"--particles", "100"}, {"--theory", {}}},
      .runs = 3,
      .noColor = true}},
    {"einstein_sizes", {"--simulation", "einstein", "--oscillators", "3,3", "--quanta", "1000"},
     {.simulation = "einstein", .simulationOptions = {{"--oscillators", "3,3"}, {"--quanta", "1000"}}}},
    {"export_default_screen", {"--export", "out", "--simulation", "entropy"},
     {.simulation = "entropy", .exportDir = "out", .screen = ScreenSize{1024, 768}}},
    {"export_screen", {"--simulation", "boltzmann", "--screen", "640x480", "--export", "out"},
     {.simulation = "boltzmann", .exportDir = "out", .screen = ScreenSize{640, 480}}},
    {"screen_for_the_windows", {"--screen", "800x600"}, {.screen = ScreenSize{800, 600}}},
    {"export_until", {"--simulation", "entropy", "--export", "out", "--until=0"},
     {.simulation = "entropy", .exportDir = "out", .screen = ScreenSize{1024, 768}, .until = 0}},
    // The toolkit reads its own options from the same arguments.
    {"toolkit_options",
     {"-platform", "offscreen", "--demon", "-style=fusion", "--display", ":12", "-reverse", "-geometry", "10x10"},
     {.simulationOptions = {{"--demon", {}}}}},
};

void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class GoodInputTest : public CliTest, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(GoodInputTest, GivesTheOptions)
{
    // Calls the parser alone and reads the options from its return value. The row's export folder
    // is only a name here; making it is tested with the startup below.
    const ParsedCommandLine parsed = parseCommandLine(GetParam().args);
    EXPECT_EQ(parsed.action, ParsedCommandLine::run);
    EXPECT_EQ(parsed.error, "");
    // Compares inside EXPECT_TRUE, so a failure says only that the options differ; the row's name
    // in the test's name tells which case it was.
    EXPECT_TRUE(parsed.options == GetParam().options);
}

INSTANTIATE_TEST_SUITE_P(Table, GoodInputTest, ::testing::ValuesIn(goodCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, StartupTakesTheOptionsAndMakesTheExportFolderWithItsParents)
{
    const Outcome plain = startWith({"--seed", "7"});
    EXPECT_TRUE(plain.startup.run);
    // Only the export runs headless; a seed alone leaves the program with its windows.
    EXPECT_FALSE(plain.startup.headless);
    EXPECT_EQ(programOptions.seed, 7u);

    TempDir tmp;
    // None of the three levels exists yet, so the startup has to make a and b as well as c.
    const std::string dir = tmp / "a/b/c";
    const Outcome exporting = startWith({"--simulation", "entropy", "--export", dir});
    EXPECT_TRUE(exporting.startup.run);
    EXPECT_TRUE(exporting.startup.headless);
    // Joined, the two texts are empty only if both are, so one check covers both streams.
    EXPECT_EQ(exporting.out + exporting.err, "");
    EXPECT_EQ(programOptions.exportDir, dir);
    // Asserted rather than expected, because fs::is_empty throws for a folder that does not exist.
    ASSERT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_empty(dir)) << "the write probe is left behind";
}

// The options as the user finds them once the simulation has opened.
struct Marks {
    // Read from the menu's items, not from the settings, so a setting that is taken without its
    // check mark is noticed.
    bool demon, equil, noColor, levels;
    // The start number comes from the Boltzmann settings whichever simulation is open, so it is of
    // use only to the Boltzmann case.
    std::int16_t speed, startNum;
    bool entropyMenuShown;
};

// Runs the whole program with the given options up to the first step of a scripted user, reads the
// marks there and quits. The step writes into m by reference, which works because gmain returns
// before m goes out of scope.
Marks marksAtFirstDispatch(const ProgramOptions& o)
{
    Marks m{};
    // Has to come before gmain, which takes the options as the run starts.
    programOptions = o;
    ScriptedUser user({[&m] {
                          const CPMenu& shown = *run().menuP;
                          // The values go into Marks by position, in the order of its fields. The
                          // first four are all bool, so a swap there would compile and give wrong
                          // marks.
                          m = {shown.isItemChecked(idDemon),   shown.isItemChecked(idEquil),
                               shown.isItemChecked(idNoColor), shown.isItemChecked(idLevel),
                               run().speed,                    boltzmannSettings().startNum,
                               run().pF->menu() == menuOf(entropySimulation())};
                          // The script has no further step, so this one has to end the run for
                          // gmain to return.
                          doExit();
                          return true;
                      }},
                      nullptr);
    gmain();
    // Cleared so that a later gmain in the same test does not start with these options again.
    programOptions = {};
    return m;
}

TEST_F(CliTest, StartOptionsOpenTheSimulationWithTheirValuesAndCheckMarks)
{
    const Marks e = marksAtFirstDispatch({.simulation = "entropy",
                                          .simulationOptions = {{"--demon", {}}, {"--stop-at-equilibrium", {}}},
                                          .speed = 7});
    EXPECT_TRUE(e.entropyMenuShown);
    EXPECT_TRUE(e.demon);
    EXPECT_TRUE(e.equil);
    EXPECT_FALSE(e.noColor);
    EXPECT_EQ(e.speed, 7);
    // --stop-at-equilibrium takes no number; the 15 is what the flag itself sets.
    EXPECT_EQ(entropySettings().equilNum, 15);
    EXPECT_TRUE(entropySettings().putDemon);

    // Puts the state of the first opening back, so that its speed of 7 cannot carry over into the
    // second, which expects 100 without giving a speed.
    resetRun();
    const Marks b = marksAtFirstDispatch({.simulation = "boltzmann",
                                          .simulationOptions = {{"--excitation", "60"}, {"--show-levels", {}}},
                                          .noColor = true});
    EXPECT_FALSE(b.entropyMenuShown);
    EXPECT_TRUE(b.noColor);
    EXPECT_TRUE(b.levels);
    EXPECT_EQ(b.startNum, 60);
    // No speed was given this time, so this is the default.
    EXPECT_EQ(b.speed, 100);
    // The first reset used the excitation: 60 particles start in level 1.
    EXPECT_EQ(shownBoltz().b[1], 60);
}

// The simulations read their own options into their settings as the run starts:
// without --simulation each takes its own, an option that several have going to the
// first; with it only the one chosen; --steps to all; a value not given keeps within
// what the others allow.
TEST_F(CliTest, StartOptionsGoIntoTheSettingsOfTheirSimulations)
{
    programOptions = parseCommandLine({"--cells", "10,30", "--quanta", "5", "--particles", "400", "--oscillators",
                                       "3,4", "--view", "split", "--log-scale", "--steps", "5000"})
                         .options;
    // False because no simulation was named; the call below, with --simulation einstein, returns
    // true.
    EXPECT_FALSE(applyStartOptions());
    const EntropySettings& e = entropySettings();
    // The two cell numbers, the quanta and the steps, in that order.
    EXPECT_EQ(e.sizes, (EntropySizes{10, 30, 5, 5000}));
    EXPECT_TRUE(e.splitView);
    EXPECT_FALSE(e.putDemon);
    const BoltzmannSettings& b = boltzmannSettings();
    EXPECT_EQ(b.sizes, (BoltzmannSizes{400, 5000, {}}));
    // No --excitation was given. With 400 particles the lowest value allowed is 400 / 4 = 100,
    // above the default range of 20..80, so the start value is raised to it.
    EXPECT_EQ(b.startNum, 100) << "the excitation keeps to a quarter of the particles";
    EXPECT_TRUE(b.logScale);
    EXPECT_FALSE(b.showTheory);
    // The 5 from --quanta has gone to the entropy simulation, so the third number stays at 100,
    // while the 5000 from --steps arrives here too.
    EXPECT_EQ(einsteinSettings().sizes, (EinsteinSizes{3, 4, 100, 5000})) << "--quanta is the entropy simulation's";

    resetRun();
    programOptions = parseCommandLine({"--simulation", "einstein", "--quanta", "1000"}).options;
    EXPECT_TRUE(applyStartOptions());
    // With the Einstein solid chosen, the same --quanta now goes here. The first two numbers were
    // not given and are the defaults.
    EXPECT_EQ(einsteinSettings().sizes, (EinsteinSizes{300, 200, 1000}));
    // The entropy simulation has a --quanta of its own but was not chosen, so its sizes stay
    // untouched.
    EXPECT_EQ(entropySettings().sizes, EntropySizes{});
    resetRun();
}

// All three windows, one after the other.
std::vector<std::uint32_t> allPixels()
{
    std::vector<std::uint32_t> all;
    // The order of the windows is fixed, so two results can be compared element by element.
    for (const CPWindow* w : {run().pG, run().pT, run().pS}) {
        const PixelBuffer& p = w->canvas().pixels();
        // Copies each window as one block of width times height pixels, row after row.
        all.insert(all.end(), p.data(), p.data() + p.width() * p.height());
    }
    return all;
}

TEST_F(CliTest, NoColorFromTheCommandLineDrawsWhatTheMenuCommandDraws)
{
    std::vector<std::uint32_t> fromOption, fromMenu;
    // Makes a script step that stores the pixels and quits. The returned function keeps a
    // reference to the caller's vector, not to a copy, so the vector has to live until gmain has
    // returned.
    auto capture = [](std::vector<std::uint32_t>& into) {
        return [&into] {
            into = allPixels();
            doExit();
            return true;
        };
    };
    {
        // The simulation is opened by the option here, so the script needs only the capturing
        // step.
        programOptions = {.simulation = "entropy", .noColor = true};
        ScriptedUser user({capture(fromOption)}, nullptr);
        gmain();
        programOptions = {};
    }
    // Without this the second run could owe its missing colours to the option instead of the menu
    // command.
    resetRun();
    {
        // The steps run in this order: the simulation is opened from its menu, the colours are
        // switched off, and only then are the pixels taken.
        ScriptedUser user({[] { return run().sMenuP->choose(idSelKelvo); }, [] { return run().menuP->choose(idNoColor); },
                           capture(fromMenu)},
                          nullptr);
        gmain();
    }
    EXPECT_TRUE(run().noColor);
    // Two empty vectors would be equal, so the comparison means something only once pixels were
    // really captured.
    ASSERT_FALSE(fromOption.empty());
    // EXPECT_TRUE keeps a failure short; EXPECT_EQ would try to print the contents of both
    // vectors.
    EXPECT_TRUE(fromOption == fromMenu);
}

}  // namespace
}  // namespace cli
