/*
 * Runs the program both through its windows with scripted steps and headless through an export,
 * then checks the recordings and CSV files that come out. RecordTest replaces the file dialogs by
 * hooks: paths come from a queue, and requests and warnings are kept. Its runWindows() starts
 * gmain() with the steps, which note what they see in the test's local variables. The test then
 * compares those notes with the decoded GIF or MP4. Derived fixtures add encoder modules that do
 * not load, targets that cannot be written and saved run data. The hooks and program options are
 * shared state, so they are put back after use.
 */
#include "animation_files.h"
#include "cli_fixture.h"

#include "app/client_area_picture.h"
#include "app/recording.h"
#include "app/run_data.h"
#include "platform/cp_file_dialog.h"
#include "platform/mp4_module.h"
#include "platform/system_metrics.h"
#include "resources/menu_ids.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <set>

namespace cli {
namespace {

using animation::pictureDifference;

// The fixed seed makes the run repeatable, so that a recording made through the windows can be
// compared byte for byte with a headless one.
const ProgramOptions entropyRun{.simulation = "entropy", .seed = 11u};
// 2000 periods at speed 100: the picture at the start and one every 4th period.
constexpr std::size_t entropyFrames = 1 + 2000 / 4;

// Bare names of the entries directly in `dir`, folders included, without descending into them. The
// set makes the comparison independent of the directory's order. `dir` must exist, as the iterator
// throws otherwise.
std::set<std::string> filesIn(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// The first `periods` rows of a CSV, with its header.
std::string firstRows(const std::string& csv, long periods)
{
    std::size_t end = 0;
    for (long line = 0; line <= periods && end != std::string::npos; ++line) end = csv.find('\n', end) + 1;
    return csv.substr(0, end);
}

// The header's line break is taken off: "t\n1\n2\n" has three and gives 2 rows. The last row must
// end with a line break to be counted.
long rowsOf(const std::string& csv) { return long(std::count(csv.begin(), csv.end(), '\n')) - 1; }

// A file size limit makes the disk full, also for the superuser.
class FullDisk {
public:
    // The limit holds for each file the process writes, not for their sum, and for the test's own
    // files too. Keep the object's scope down to the run under test.
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        // Only the soft limit is lowered. The hard limit stays, so that the destructor can raise
        // the soft one again without privileges.
        small.rlim_cur = bytes;
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
        // the program can report. This comes before the new limit, so that no write meets the
        // limit with the default handler.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk()
    {
        // The reverse order of the constructor: the limit goes first, and until then the signal
        // stays ignored.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// The program through its windows as a user drives it, with periods of zero length.
// The file dialogs answer with the paths queued in `answers`; the warnings are kept.
class RecordTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        // Paths are handed out in the order queued, one per request. With the queue empty the
        // answer is nullopt, that is, no path. The request is noted in either case, so a test can
        // also count the dialogs.
        CPFileDialog::setAskHookForTests([this](const CPSaveRequest& r) -> std::optional<std::string> {
            requests.push_back(r);
            if (answers.empty()) return std::nullopt;
            std::string path = answers.front();
            answers.erase(answers.begin());
            return path;
        });
        CPFileDialog::setWarningHookForTests(
            [this](const std::string&, const std::string& text) { warnings.push_back(text); });
    }
    void TearDown() override
    {
        // The hooks hold `this` and must be gone before the fixture is destroyed. They are removed
        // before the base class cleans up, the reverse of SetUp().
        CPFileDialog::setAskHookForTests(nullptr);
        CPFileDialog::setWarningHookForTests(nullptr);
        CliTest::TearDown();
    }

    // gmain with `o`; the script's steps, then Exit.
    void runWindows(const ProgramOptions& o, std::vector<ScriptedUser::Step> steps)
    {
        // The state of an earlier run is dropped first, since a test may already have run an
        // export or another program in this process. The options are set after that and before
        // gmain(), which takes no arguments.
        resetRun();
        programOptions = o;
        cpclock::setFastForTests(true);
        // Presses button 1 in each modal dialog shown, so that none waits for a user who is not
        // there.
        CPModalDialog::setShowHookForTests([](CPModalDialog& d) { d.pressButton(1); });
        // Exit is appended after the caller's steps, so a script may end with a recording still
        // going; that is how the recording's end with the program is tested.
        steps.push_back([] { return run().menuP->choose(idExit) || run().menuP->choose(idExit); });
        ScriptedUser user(std::move(steps), [] {
            if (run().pF) run().pF->closeByUser();
        });
        // The steps run while gmain() does. It has returned before this function does, so steps
        // may refer to the caller's local variables.
        gmain();
        // The options and the clock are global, and an export made later in the same test must not
        // inherit them.
        programOptions = {};
        cpclock::setFastForTests(false);
    }

    // The export into a folder of its own, made first, as the command line does.
    static int exportInto(const ProgramOptions& o, const std::string& dir)
    {
        fs::create_directories(dir);
        return exportWith(o, dir);
    }

    static CPMenu* menu() { return (run().simulation == &entropySimulation()) ? run().menuP : run().menuP; }
    static ScriptedUser::Step choose(int id)
    {
        // The menu is looked up when the step runs. The script is written before gmain() has
        // started, when there is no menu of this run yet.
        return [id] { return menu()->choose(id); };
    }
    // The condition is itself the step, so waiting rests on a step that returns false being tried
    // again.
    static ScriptedUser::Step until(std::function<bool()> condition) { return condition; }
    ScriptedUser::Step takePicture(PixelBuffer& into)
    {
        // `into` is held by reference and must outlive runWindows(). The picture replaces the
        // buffer's contents and size, which is why tests start with buffers of 1 x 1.
        return [&into] {
            into = ClientAreaPicture().take();
            return true;
        };
    }

    std::vector<std::string> answers;
    std::vector<CPSaveRequest> requests;
    std::vector<std::string> warnings;
};

// Pictures taken by the script just before Record and after the run's end are the measure for the
// GIF's first and last frames.
TEST_F(RecordTest, RecordingFromTheMenuHoldsTheRunFromItsStartToItsEnd)
{
    TempDir tmp;
    answers = {tmp / "run.gif"};
    PixelBuffer atStart(1, 1), atEnd(1, 1);
    std::string whileRecording;
    // Starts as true, the value the test rejects, so that a step that never ran cannot pass for a
    // disabled item.
    bool offeredWhenClosed = true;
    runWindows(entropyRun, {until([] { return run().state == resetted; }), takePicture(atStart), choose(idRecord),
                            [&] {
                                // The item is found by its position, so an entry added to the menu
                                // above it shifts the index here and in the other tests.
                                whileRecording = run().menuP->entries()[5].text;
                                return true;
                            },
                            choose(idStart), until([] { return run().state == closed; }), takePicture(atEnd), [&] {
                                offeredWhenClosed = run().menuP->isItemEnabled(idRecord);
                                return true;
                            }});

    // Stops the test here if no dialog was asked for, as the next line reads the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].suggestedName, "entropy.gif");
    EXPECT_EQ(whileRecording, "Stop &recording");
    EXPECT_FALSE(offeredWhenClosed) << "a run at its time limit has nothing left to record";
    EXPECT_EQ(warnings, std::vector<std::string>{"The run has reached its end, and so has the recording. It was "
                                                 "saved as " + (tmp / "run.gif") + "."});

    const auto gif = animation::readGif(tmp / "run.gif");
    ASSERT_EQ(gif.error, "");
    // 2000 periods with a picture every 4th make 500, and the one at the start makes 501.
    ASSERT_EQ(gif.frames.size(), entropyFrames);
    EXPECT_EQ(pictureDifference(gif.frames.front().picture, atStart), "");
    EXPECT_EQ(pictureDifference(gif.frames.back().picture, atEnd), "");
    // The last frame is left out, because it is held longer than the others.
    for (std::size_t i = 0; i + 1 < gif.frames.size(); ++i)
        ASSERT_EQ(gif.frames[i].delayCs, 4) << "frame " << i << ": 4 periods of 10 ms";

    // The same run made headless is the same file.
    TempDir out;
    ProgramOptions o = entropyRun;
    o.recordFile = out / "run.gif";
    ASSERT_EQ(exportInto(o, (out.path() / "export").string()), 0);
    // Compared inside EXPECT_TRUE, so that a failure does not print two binary files.
    EXPECT_TRUE(readBytes(out / "run.gif") == readBytes(tmp / "run.gif"));
}

TEST_F(RecordTest, TwoRecordedExportsOfTheSameRunAreByteIdentical)
{
    TempDir tmp;
    ProgramOptions o{.simulation = "boltzmann",
                     .simulationOptions = {{"--show-levels", {}}},
                     .seed = 7u,
                     .speed = 30,
                     .screen = ScreenSize{640, 480}};
    // Only the name of the recording differs between the two exports; seed, speed and screen stay
    // the same.
    o.recordFile = tmp / "a.gif";
    ASSERT_EQ(exportInto(o, (tmp.path() / "a").string()), 0);
    o.recordFile = tmp / "b.gif";
    ASSERT_EQ(exportInto(o, (tmp.path() / "b").string()), 0);
    const std::string a = readBytes(tmp / "a.gif");
    // Two files that are equal because both are almost empty would otherwise pass.
    EXPECT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == readBytes(tmp / "b.gif"));
    // At speed 30 a period lasts 33 ms: a picture every 2nd of the 5001 periods (t 0..5000)
    // and one at the end.
    const auto gif = animation::readGif(tmp / "a.gif");
    ASSERT_EQ(gif.error, "");
    // One at the start, 2500 after periods 2, 4 and so on to 5000, and one after period 5001: 2502
    // frames.
    EXPECT_EQ(gif.frames.size(), 1u + 5000 / 2 + 1);
    // The ends of the frames are rounded, not their lengths: 66 ms ends at 7 cs and 132 ms at 13
    // cs, which leaves 6 cs for the second frame.
    EXPECT_EQ(gif.frames[0].delayCs, 7);  // 66 ms, rounded so that the sum stays true
    EXPECT_EQ(gif.frames[1].delayCs, 6);
}

TEST_F(RecordTest, RecordedMp4HasAPictureEveryFourthPeriodAndLastsTheRun)
{
    TempDir tmp;
    ProgramOptions o = entropyRun;
    o.recordFile = tmp / "run.mp4";
    ASSERT_EQ(exportInto(o, (tmp.path() / "export").string()), 0);
    const auto video = animation::readVideo(tmp / "run.mp4");
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.frames, long(entropyFrames));
    // The expected size comes from the program's own picture, not from fixed numbers, so it
    // follows the layout of the windows.
    const auto gifPicture = [&] {
        buildProgram();
        const ClientAreaPicture p;
        return std::pair{p.width(), p.height()};
    }();
    // Rounds up to an even number: 641 becomes 642, and 640 stays. The video may thus be one pixel
    // wider or higher than the picture.
    EXPECT_EQ(video.width, (gifPicture.first + 1) & ~1);
    EXPECT_EQ(video.height, (gifPicture.second + 1) & ~1);
    // 2000 periods of 10 ms, and the last picture held for 2 s.
    EXPECT_NEAR(video.seconds, 22.0, 0.05);
}

TEST_F(RecordTest, ResetAndExitEndTheRecordingWithACompleteFile)
{
    TempDir tmp;
    answers = {tmp / "reset.gif", tmp / "exit.mp4"};
    PixelBuffer beforeReset(1, 1);
    std::string afterReset;
    std::int64_t recordedMs = 0;
    // Two recordings in one program run. The first is ended by Reset, the second by the Exit that
    // runWindows() appends, and each takes the next path in `answers`.
    runWindows(entropyRun, {choose(idRecord), choose(idStart), until([] { return run().t >= 40000; }), choose(idStop),
                            takePicture(beforeReset), choose(idReset),
                            [&] {
                                afterReset = run().menuP->entries()[5].text;
                                // Read before the second recording starts, while the last
                                // recording is still the one that Reset ended.
                                recordedMs = lastRecordingStats().runTimeMs;
                                return true;
                            },
                            choose(idRecord), choose(idStart), until([] { return run().t >= 20000; })});

    EXPECT_EQ(afterReset, "&Record...");
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Reset has ended the recording. It was saved as " + (tmp / "reset.gif") + ".",
                            "The recording has ended with the program. It was saved as " + (tmp / "exit.mp4") + "."}));
    const auto gif = animation::readGif(tmp / "reset.gif");
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(pictureDifference(gif.frames.back().picture, beforeReset), "");
    // The run's time and the last picture's 2 s, in frames of at least 2 cs.
    int total = 0;
    for (const auto& f : gif.frames) total += f.delayCs;
    // Stopped after exactly 400 periods of 10 ms, the run time would be 4000 ms, and the delays
    // would add up to 400 + 200 = 600 cs.
    EXPECT_EQ(total, recordedMs / 10 + 200);
    for (const auto& f : gif.frames) EXPECT_GE(f.delayCs, 2);
    const auto video = animation::readVideo(tmp / "exit.mp4");
    ASSERT_EQ(video.error, "");
    // The script waits for at least 200 periods, so 51 pictures are the minimum; more periods may
    // pass before Exit takes effect.
    EXPECT_GE(video.frames, 1 + 200 / 4);
    // Also shows that neither recording leaves a working file beside the finished one.
    EXPECT_EQ(filesIn(tmp.path()), (std::set<std::string>{"exit.mp4", "reset.gif"}));
}

TEST_F(RecordTest, ARecordingThatDoesNotFitOnTheDiskLeavesNoFileAndSaysWhy)
{
    TempDir tmp;
    answers = {tmp / "run.gif"};
    {
        // The block ends the limit before the checks, which may write files of their own.
        const FullDisk disk(100'000);  // a full run takes several hundred kB
        runWindows(entropyRun, {choose(idRecord), choose(idStart), until([] { return run().state == closed; })});
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("The recording was not saved.")) << warnings[0];
    EXPECT_NE(warnings[0].find(tmp / "run.gif"), std::string::npos) << warnings[0];
    EXPECT_EQ(filesIn(tmp.path()), std::set<std::string>{});

    // Headless: exit status 1, and neither the recording nor the export's files.
    TempDir out;
    ProgramOptions o = entropyRun;
    o.recordFile = out / "run.gif";
    ::testing::internal::CaptureStderr();
    int status = 0;
    {
        // The limit starts after the capture of stderr has been set up and ends before the
        // captured text is read back, so it covers just the export.
        const FullDisk disk(100'000);
        status = exportInto(o, (out.path() / "export").string());
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("the export changed nothing"), std::string::npos) << err;
    // The folder itself stays, because exportInto() made it before the export ran; it must be
    // empty.
    EXPECT_EQ(filesIn(out.path()), std::set<std::string>{"export"});
    EXPECT_EQ(filesIn(out.path() / "export"), std::set<std::string>{});
}

// The MP4 encoder's module as a broken installation leaves it: not there, or not a module.
struct MissingModuleCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores only.
    const char* name;
    const char* moduleBytes;  // null: no file
    const char* says;
};

const MissingModuleCase missingModuleCases[] = {
    {"missing", nullptr, "is not installed"},
    {"not_a_module", "not an ELF file", "cannot be loaded"},
};

// Without this, GoogleTest prints a parameter as its raw bytes, and the pointers in them can
// change from run to run.
void PrintTo(const MissingModuleCase& c, std::ostream* os) { *os << c.name; }

class MissingModuleTest : public RecordTest, public ::testing::WithParamInterface<MissingModuleCase> {
protected:
    void TearDown() override
    {
        // Done here and not at the end of the test, so that the real modules are back for later
        // tests even if an ASSERT leaves the test early.
        useModulesFrom(MODULE_DIR);
        RecordTest::TearDown();
    }
};

// MP4 says why it cannot start, the menu offers Record again, and a GIF still records.
TEST_P(MissingModuleTest, Mp4SaysWhyItCannotStartAndGifStillRecords)
{
    TempDir modules, tmp;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program tries to load it.
    if (GetParam().moduleBytes) std::ofstream(modules / mp4ModuleFileName) << GetParam().moduleBytes;
    useModulesFrom(modules.path().string());
    answers = {tmp / "run.mp4", tmp / "run.gif"};
    std::string afterFailure;
    // The first Record takes the MP4 path and fails. The second must find the item back at
    // "&Record...", or it would stop a recording instead of starting the GIF.
    runWindows(entropyRun, {choose(idRecord),
                            [&] {
                                afterFailure = run().menuP->entries()[5].text;
                                return true;
                            },
                            choose(idRecord), choose(idStart), until([] { return run().state == closed; })});

    ASSERT_EQ(warnings.size(), 2u) << "and the run's end ends the GIF";
    EXPECT_TRUE(warnings[0].starts_with("The recording could not start.\n\nMP4 video cannot be made: ")) << warnings[0];
    EXPECT_NE(warnings[0].find(GetParam().says), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(modules / mp4ModuleFileName), std::string::npos) << warnings[0];
    EXPECT_EQ(afterFailure, "&Record...");
    EXPECT_EQ(filesIn(tmp.path()), std::set<std::string>{"run.gif"});
    const auto gif = animation::readGif(tmp / "run.gif");
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.frames.size(), entropyFrames);

    // Headless: status 1 before the run, nothing written.
    TempDir out;
    ProgramOptions o = entropyRun;
    // The module folder of the first part is still in use here, so the same reason is expected on
    // stderr.
    o.recordFile = out / "run.mp4";
    ::testing::internal::CaptureStderr();
    const int status = exportInto(o, (out.path() / "export").string());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find(GetParam().says), std::string::npos) << err;
    EXPECT_EQ(filesIn(out.path() / "export"), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Both, MissingModuleTest, ::testing::ValuesIn(missingModuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Targets a recording cannot have: refused when it starts, with the system's reason, on
// screen and before an export's run.
struct BadTargetCase {
    const char* name;
    // Relative to the temporary folder. The ending chooses the kind of recording, so the targets
    // cover both GIF and MP4.
    const char* file;  // in the test's folder
    const char* says;
};

const BadTargetCase badTargetCases[] = {
    {"missing_folder", "gone/run.gif", "No such file or directory"},
    {"fifo", "fifo.mp4", "not a regular file"},
    {"folder", "folder.gif", "Is a directory"},
    {"read_only_folder", "read-only/run.gif", "Permission denied"},
};

void PrintTo(const BadTargetCase& c, std::ostream* os) { *os << c.name; }

class BadTargetTest : public RecordTest, public ::testing::WithParamInterface<BadTargetCase> {
protected:
    // Returns void because ASSERT_EQ needs that. "gone" is left out on purpose: the missing_folder
    // case depends on its absence.
    void makeTargets(const TempDir& tmp)
    {
        ASSERT_EQ(mkfifo((tmp / "fifo.mp4").c_str(), 0644), 0);
        fs::create_directory(tmp / "folder.gif");
        fs::create_directory(tmp / "read-only");
        // Replaces the folder's permissions: it can be entered and listed, but no file can be
        // created in it.
        fs::permissions(tmp / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    }
};

TEST_P(BadTargetTest, IsRefusedWhenTheRecordingStarts)
{
    // Permission checks do not hold for the superuser, so the recording would start and the
    // expected refusal would not come.
    if (std::string(GetParam().name) == "read_only_folder" && geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    TempDir tmp;
    makeTargets(tmp);
    const std::string target = tmp / GetParam().file;
    answers = {target};
    std::string afterRefusal;
    runWindows(entropyRun, {choose(idRecord), [&] {
                                afterRefusal = run().menuP->entries()[5].text;
                                return true;
                            }});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "The recording could not start.\n\ncannot write " + target + ": " + GetParam().says);
    EXPECT_EQ(afterRefusal, "&Record...");
    // The same three entries as before: a refused target is neither replaced nor removed, and no
    // new file appears.
    EXPECT_EQ(filesIn(tmp.path()), (std::set<std::string>{"fifo.mp4", "folder.gif", "read-only"}));

    // Headless: refused before the run, the export folder not made.
    ProgramOptions o = entropyRun;
    o.recordFile = target;
    ::testing::internal::CaptureStderr();
    // Calls exportWith() directly, since exportInto() would make the folder whose absence is
    // checked below.
    const int status = exportWith(o, tmp / "export");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("--record: cannot write " + target + ": " + GetParam().says), std::string::npos) << err;
    EXPECT_EQ(filesIn(tmp.path()), (std::set<std::string>{"fifo.mp4", "folder.gif", "read-only"}));
    fs::permissions(tmp / "read-only", fs::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(All, BadTargetTest, ::testing::ValuesIn(badTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No color after Record..., before Start: the recording goes on, from the windows without
// colour, and the run's end says where it is.
TEST_F(RecordTest, NoColorBeforeTheRunKeepsTheRecordingGoing)
{
    TempDir tmp;
    answers = {tmp / "grey.gif"};
    PixelBuffer grey(1, 1);
    std::string title;
    // The colour is switched off after the recording has begun and before the run starts, so the
    // picture taken here shows what the first frame must hold.
    runWindows(entropyRun, {choose(idRecord), choose(idNoColor), takePicture(grey), [&] {
                                title = run().pF->title();
                                return true;
                            },
                            choose(idStart), until([] { return run().state == closed; })});
    EXPECT_EQ(title, "Entropy Simulation \u2013 Recording");
    EXPECT_EQ(warnings, std::vector<std::string>{"The run has reached its end, and so has the recording. It was "
                                                 "saved as " + (tmp / "grey.gif") + "."});
    const auto gif = animation::readGif(tmp / "grey.gif");
    ASSERT_EQ(gif.error, "");
    // Still 501: the switch adds no frame of its own, and the coloured picture from before it is
    // not kept.
    EXPECT_EQ(gif.frames.size(), entropyFrames);
    EXPECT_EQ(pictureDifference(gif.frames.front().picture, grey), "");
    EXPECT_EQ(filesIn(tmp.path()), std::set<std::string>{"grey.gif"});
}

// An ensemble's pale bands are colours of their own: the GIF's last frame shows the
// Graphics window exactly as graphics.png does.
TEST_F(RecordTest, TheEnsemblesGifShowsTheGraphicsWindowAsItsPicture)
{
    TempDir tmp;
    ProgramOptions o{.simulation = "entropy", .seed = 11u, .runs = 100, .until = 60000};
    o.recordFile = tmp / "run.gif";
    ASSERT_EQ(exportInto(o, (tmp.path() / "export").string()), 0);
    // The conversion gives each pixel the form 0xFFRRGGBB, which the band colours below are
    // written in.
    const QImage graphics = QImage(QString::fromStdString(tmp / "export/graphics.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(graphics.isNull());
    std::set<std::uint32_t> colours;
    for (int y = 0; y < graphics.height(); ++y)
        for (int x = 0; x < graphics.width(); ++x) colours.insert(graphics.pixel(x, y));
    // Makes sure that the bands are in the picture at all; without them the comparison below would
    // prove nothing about their colours.
    for (std::uint32_t band : {0xFFBFBFEFu, 0xFFBFEFBFu, 0xFFEFBFBFu}) EXPECT_TRUE(colours.count(band)) << std::hex << band;

    const auto gif = animation::readGif(tmp / "run.gif");
    ASSERT_EQ(gif.error, "");
    // The Graphics window's client area, below its frame and caption at the top left.
    const int left = GetSystemMetrics(SM_CXFRAME), top = left + GetSystemMetrics(SM_CYCAPTION);
    PixelBuffer shown(graphics.width(), graphics.height());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) shown.setPixel(x, y, gif.frames.back().picture.pixel(left + x, top + y));
    EXPECT_EQ(differences(tmp / "export/graphics.png", shown), "");
}

// Above a 4K screen's pixels a recording would outgrow its memory and time: refused,
// with the largest size.
TEST_F(RecordTest, AFrameLargerThanA4KScreenIsNotRecorded)
{
    TempDir tmp;
    ProgramOptions o = entropyRun;
    // Twice the largest width and twice the largest height, so four times the pixels allowed.
    o.screen = ScreenSize{7680, 4320};
    o.recordFile = tmp / "run.mp4";
    ::testing::internal::CaptureStderr();
    // Without exportInto(), so that the empty folder below also shows that no export folder was
    // made.
    const int status = exportWith(o, tmp / "export");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("screens of up to 3840 x 2160 pixels, and this one has 7680 x 4320"), std::string::npos)
        << err;
    EXPECT_EQ(filesIn(tmp.path()), std::set<std::string>{});
}

struct SaveDataCase {
    const char* name;
    ProgramOptions options;
};

const SaveDataCase saveDataCases[] = {
    {"entropy", {.simulation = "entropy", .simulationOptions = {{"--stop-at-equilibrium", {}}}, .seed = 11u}},
    {"boltzmann", {.simulation = "boltzmann", .simulationOptions = {{"--excitation", "60"}}, .seed = 3u}},
};

void PrintTo(const SaveDataCase& c, std::ostream* os) { *os << c.name; }

// Adds only the parameter; the hooks and runWindows() come from RecordTest.
class SaveDataTest : public RecordTest, public ::testing::WithParamInterface<SaveDataCase> {};

// Saved after a Stop, then again at the time limit: a prefix of the export's data.csv,
// then all of it.
TEST_P(SaveDataTest, SavedDataIsTheExportsDataSoFar)
{
    TempDir tmp;
    ASSERT_EQ(exportInto(GetParam().options, (tmp.path() / "export").string()), 0);
    const std::string exported = readBytes(tmp.path() / "export" / "data.csv");

    answers = {tmp / "stopped.csv", tmp / "whole.csv"};
    long rowsAtStop = 0;
    // The row count is read after Stop and before Save, when no further period can add a row. It
    // may be above 700, since periods can pass between the condition and Stop.
    runWindows(GetParam().options, {choose(idStart), until([] { return runDataRows() >= 700; }), choose(idStop),
                                    [&] {
                                        rowsAtStop = runDataRows();
                                        return true;
                                    },
                                    choose(idSaveData), choose(idStart), until([] { return run().state == closed; }),
                                    choose(idSaveData)});

    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].suggestedName, "data.csv");
    const std::string stopped = readBytes(tmp / "stopped.csv");
    EXPECT_EQ(rowsOf(stopped), rowsAtStop);
    EXPECT_EQ(stopped, firstRows(exported, rowsAtStop));
    // Equality with the uninterrupted export shows that stopping, saving and starting again do not
    // change the course of the run.
    EXPECT_EQ(readBytes(tmp / "whole.csv"), exported);
}

INSTANTIATE_TEST_SUITE_P(Both, SaveDataTest, ::testing::ValuesIn(saveDataCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cli
