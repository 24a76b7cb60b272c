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
#include "platform/termination_signals.h"
#include "platform/translation.h"

#include <filesystem>
#include <iostream>
#include <system_error>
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

std::string runToEnd()
{
    start();
    while (goesOn()) periodWork(nullptr, nullptr);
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

// All the export's files take their places at once, in one exchange of folders
// (file_writer::replaceFolderFiles): a failure, or a kill, leaves the folder as it was,
// earlier exports' files included.
Status writeFiles(const std::string& dir, const std::string& csv)
{
    const struct {
        const char* name;
        const CPWindow* window;
    } pictures[] = {{"graphics.png", run().pG}, {"results.png", run().pT}, {"system.png", run().pS}};

    std::vector<file_writer::NamedBytes> files;
    for (const auto& picture : pictures) {
        const std::string path = (fs::path(dir) / picture.name).native();
        Result<std::string> png = encodeImageFor(picture.window->canvas().pixels(), ImageFormat::Png, path);
        if (!png) return png.status();
        files.push_back({picture.name, std::move(*png)});
    }
    files.push_back({"data.csv", csv});
    const std::string theory = run().simulation->theoryCsv(run());
    files.push_back({"theory.csv", programOptions.decimalComma ? spreadsheetCsv(theory) : theory});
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
    // The folders that are missing, outermost first, so that a failed export can take
    // away again what it made.
    std::vector<fs::path> missing;
    for (fs::path p = folder.lexically_normal(); !p.empty() && !fs::exists(fs::symlink_status(p, ec));
         p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        if (p == p.parent_path()) break;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        // "No such file or directory" from a folder that exists: it takes no new names (/proc).
        std::error_code ignored;
        const bool parentThere = !missing.empty() && fs::is_directory(missing.front().parent_path(), ignored);
        const std::string why = ec == std::errc::no_such_file_or_directory && parentThere
                                    ? trArgs("'%1' takes no new folders", {missing.front().parent_path().native()})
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
    const std::string csv = runToEnd();
    std::optional<FinishedRecording> recording;
    if (recordFile) {
        Result<FinishedRecording> finished = finishRecording();
        if (!finished) return exportFailed(finished.error(), dir);
        recording.emplace(std::move(*finished));
    }
    // The recording takes its place after the export's files, so that a failed export
    // leaves neither.
    const Status written = writeFiles(dir, csv);
    if (!written) return exportFailed(written.error(), dir);
    madeFolders.clear();
    if (recording)
        if (const Status kept = recording->commit(); !kept) {
            std::cerr << programName << ": --record: " << kept.error() << "\n";
            lastStatus = 1;
        }
}

int exportExitStatus() { return lastStatus; }
