#include "app/export_run.h"

#include "app/commands.h"
#include "app/options.h"
#include "app/recording.h"
#include "app/run_data.h"
#include "app/run_loop.h"
#include "app/shard_file.h"
#include "app/spreadsheet_csv.h"
#include "app/simulation/ensemble.h"
#include "app/simulation/simulation.h"
#include "platform/cp_window.h"
#include "platform/file_writer.h"
#include "platform/folder_replace.h"
#include "platform/image_file.h"
#include "platform/parallel_runner.h"
#include "platform/termination_signals.h"
#include "platform/translation.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <iostream>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

int lastStatus = 0;

// Whether the run goes on: the time limit ends it in `closed`, --until before that.
bool goesOn()
{
    // A signal that ends the process with a recording running is handled here: the run
    // dispatches no events.
    termination::handleTerminationSignal();
    const Run& r = run();
    return r.state == running && !(r.until && r.t >= *r.until);
}

// The views of the run's state (the values panel, the cells) are drawn once, for the
// last period, and where a recording takes a picture; what grows from the periods
// before, in every period.
std::string runToEnd()
{
    Run& r = run();
    start();
    // The time the last period's displays saw (a simulation may advance it after them).
    std::int32_t shownTime = r.t;
    bool stateShown = true;
    const PeriodPace pace{[&] {
                              shownTime = r.t;
                              // The time limit reached: the last period.
                              stateShown = recordingWantsPicture() || r.state != running;
                              return stateShown;
                          },
                          nullptr};
    while (goesOn()) periodWork(pace, nullptr);
    // A run ended by --until: its last period is shown now, at its own time.
    if (!stateShown && r.simulation->showState) {
        const std::int32_t end = std::exchange(r.t, shownTime);
        r.simulation->showState(r);
        r.t = end;
    }
    return programOptions.decimalComma ? runDataSpreadsheet() : runDataCsv();
}

// The folders prepareExportFolder made, outermost first: removed again, when empty, if
// the export fails, so that a failed export leaves the file system as it was.
std::vector<fs::path> madeFolders;

void removeMadeFolders()
{
    std::error_code ec;
    for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it) fs::remove(*it, ec);
    madeFolders.clear();
}

// A shard's statistics, for --merge.
std::string shardText()
{
    const Run& r = run();
    const RunSlice slice = ensembleSlice();
    const ShardSlice s{programOptions.shard->index, programOptions.shard->count, slice.first, slice.count,
                       r.ensembleRuns};
    return shardFileText(s, shardArguments(programArguments(), currentLanguage()), r.simulation->ensembleTable());
}

// The pictures the export writes: what the three windows hold.
constexpr const char* pictureNames[] = {"graphics.png", "results.png", "system.png"};

std::vector<const PixelBuffer*> pictures()
{
    const Run& r = run();
    return {&r.pG->canvas().pixels(), &r.pT->canvas().pixels(), &r.pS->canvas().pixels()};
}

// All the export's files take their places at once, in one exchange of folders
// (file_writer::replaceFolderFiles): a failure, or a kill, leaves the folder as it was,
// earlier exports' files included.
Status writeFiles(const std::string& dir, const std::string& csv, ParallelRunner& encoders)
{
    // The pictures are encoded side by side, a large one on several threads, where there
    // are processors for them; the files are the same.
    std::vector<std::optional<std::string>> pngs = encodeImages(pictures(), ImageFormat::Png, encoders);
    std::vector<file_writer::NamedBytes> files;
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        if (!pngs[i]) {
            const std::string path = (fs::path(dir) / pictureNames[i]).native();
            return Failure{trArgs("cannot encode the picture for %1", {path})};
        }
        files.push_back({pictureNames[i], std::move(*pngs[i])});
    }
    files.push_back({"data.csv", csv});
    const std::string theory = run().simulation->theoryCsv(run());
    files.push_back({"theory.csv", programOptions.decimalComma ? spreadsheetCsv(theory, run().simulation->columnUnits) : theory});
    if (programOptions.shard) files.push_back({shardFileName, shardText()});
    return file_writer::replaceFolderFiles(dir, files);
}

// A failed export: the folders it made go again, and standard error says why.
void exportFailed(const std::string& message, const std::string& dir)
{
    removeMadeFolders();
    std::cerr << programName << ": " << message << trArgs("; the export changed nothing in %1", {dir}) << "\n";
    lastStatus = 1;
}

}  // namespace

Status prepareExportFolder(const std::string& dir)
{
    const fs::path folder(dir);
    madeFolders.clear();
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(folder, ec);
    if (fs::is_symlink(link) && !fs::exists(fs::status(folder, ec)))
        return Failure{trArgs("--export: '%1' is a symbolic link to a missing folder", {dir})};
    if (fs::exists(link) && !fs::is_directory(fs::status(folder, ec)))
        return Failure{trArgs("--export: '%1' is not a folder", {dir})};
    // The folders that are missing are made one by one along the path as written,
    // outermost first, so that a failed export can take away again what it made. A
    // missing folder that a later ".." leaves again ("a" in "a/../b") lies outside the
    // target's path: the system finds no such folder, and nothing is made.
    std::vector<fs::path> missing;
    fs::path p;
    std::vector<fs::path> parts(folder.begin(), folder.end());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;  // a trailing slash
        p /= parts[i];
        if (fs::exists(fs::status(p, ec))) continue;
        const bool leftAgain = std::any_of(parts.begin() + std::ptrdiff_t(i) + 1, parts.end(),
                                           [](const fs::path& part) { return part == ".."; });
        if (leftAgain) {
            ec = std::make_error_code(std::errc::no_such_file_or_directory);
        } else if (!fs::create_directory(p, ec) && !ec) {
            continue;  // made meanwhile by someone else
        }
        if (ec) break;
        missing.push_back(p);
    }
    if (ec) {
        // "No such file or directory" from a folder that exists: it takes no new names (/proc).
        std::error_code ignored;
        const fs::path parent = p.parent_path().empty() ? fs::path(".") : p.parent_path();
        const bool parentThere = fs::is_directory(parent, ignored) && p.filename() != "..";
        const std::string why = ec == std::errc::no_such_file_or_directory && parentThere &&
                                        !std::any_of(parts.begin(), parts.end(), [](const fs::path& part) { return part == ".."; })
                                    ? trArgs("'%1' takes no new folders", {parent.native()})
                                    : systemReason(ec.value());
        madeFolders = std::move(missing);  // those made before the failure go again
        removeMadeFolders();
        return Failure{trArgs("--export: cannot create the folder '%1': %2", {dir, why})};
    }
    madeFolders = std::move(missing);
    // A folder that takes no files is told now, not after the run.
    if (const Status takes = file_writer::folderTakesFiles(dir); !takes) {
        removeMadeFolders();
        return Failure{trArgs("--export: cannot write into the folder '%1': %2", {dir, takes.error()})};
    }
    return {};
}

void exportRun(const std::string& dir)
{
    const std::optional<std::string>& recordFile = programOptions.recordFile;
    lastStatus = 0;
    if (recordFile)
        if (const Status started = startRecording(*recordFile); !started) {
            removeMadeFolders();
            std::cerr << programName << ": --record: " << started.error() << "\n";
            lastStatus = 1;
            return;
        }
    // The pictures' encoders start their threads while the periods run.
    std::optional<ParallelRunner> encoders;
    std::string csv;
    {
        const int threads = encodingThreads(pictures(), ImageFormat::Png, ParallelRunner::hardwareThreads());
        std::thread starter;
        const struct Joined {
            std::thread& thread;
            ~Joined()
            {
                if (thread.joinable()) thread.join();
            }
        } joined{starter};
        if (threads > 1)
            starter = std::thread([&encoders, threads] { encoders.emplace(threads, prepareEncodingThread); });
        else
            encoders.emplace(1);
        csv = runToEnd();
    }
    std::optional<FinishedRecording> recording;
    if (recordFile) {
        Result<FinishedRecording> finished = finishRecording();
        if (!finished) return exportFailed(finished.error(), dir);
        recording.emplace(std::move(*finished));
    }
    // The recording takes its place after the export's files, so that a failed export
    // leaves neither.
    const Status written = writeFiles(dir, csv, *encoders);
    if (!written) return exportFailed(written.error(), dir);
    madeFolders.clear();
    if (recording)
        if (const Status kept = recording->commit(); !kept) {
            std::cerr << programName << ": --record: " << kept.error() << "\n";
            lastStatus = 1;
        }
}

int exportExitStatus() { return lastStatus; }
