#include "app/export_run.h"

#include "app/commands.h"
#include "app/globals.h"
#include "app/options.h"
#include "app/recording.h"
#include "app/run_data.h"
#include "app/run_loop.h"
#include "app/theory_csv.h"
#include "platform/cp_window.h"
#include "platform/file_writer.h"
#include "platform/image_file.h"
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
    return state == running && !(programOptions.until && t >= *programOptions.until);
}

std::string runEntropy()
{
    start();
    while (goesOn()) entropyPeriodWork(nullptr, nullptr);
    return runDataCsv();
}

std::string runBoltzmann()
{
    start();
    while (goesOn()) boltzmannPeriodWork(nullptr);
    return runDataCsv();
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

// All five files are written complete before any of them takes its place: a failure
// leaves the folder as it was, earlier exports' files included.
// With a recording, its file joins the transaction.
int writeFiles(const std::string& dir, const std::string& csv, const std::string* recordPath,
               const std::string& recordBytes)
{
    const struct {
        const char* name;
        const CPWindow* window;
    } pictures[] = {{"graphics.png", pG}, {"results.png", pT}, {"system.png", pS}};

    file_writer::Transaction files;
    std::string error;
    for (const auto& picture : pictures) {
        const std::string path = (fs::path(dir) / picture.name).native();
        std::string png;
        if (!encodeImage(picture.window->canvas().pixels(), ImageFormat::Png, png)) {
            error = trArgs("cannot encode the picture for %1", {path});
            break;
        }
        if (!files.add(path, png)) break;
    }
    if (error.empty()) files.add((fs::path(dir) / "data.csv").native(), csv);
    if (error.empty()) files.add((fs::path(dir) / "theory.csv").native(), theoryCsv());
    if (error.empty() && recordPath) files.add(*recordPath, recordBytes);
    if (error.empty() && files.commit()) {
        madeFolders.clear();
        return 0;
    }
    if (error.empty()) error = files.error();
    removeMadeFolders();
    std::cerr << programName << ": " << error << trArgs("; the export changed nothing in %1", {dir}) << "\n";
    return 1;
}

}  // namespace

bool prepareExportFolder(const std::string& dir, std::string& error)
{
    const fs::path folder(dir);
    madeFolders.clear();
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(folder, ec);
    if (fs::is_symlink(link) && !fs::exists(fs::status(folder, ec))) {
        error = trArgs("--export: '%1' is a symbolic link to a missing folder", {dir});
        return false;
    }
    if (fs::exists(link) && !fs::is_directory(fs::status(folder, ec))) {
        error = trArgs("--export: '%1' is not a folder", {dir});
        return false;
    }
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
                                    : ec.message();
        error = trArgs("--export: cannot create the folder '%1': %2", {dir, why});
        madeFolders = std::move(missing);  // those made before the failure go again
        removeMadeFolders();
        return false;
    }
    madeFolders = std::move(missing);
    // A folder that takes no files is told now, not after the run.
    if (const std::string why = file_writer::folderTakesFiles(dir); !why.empty()) {
        error = trArgs("--export: cannot write into the folder '%1': %2", {dir, why});
        removeMadeFolders();
        return false;
    }
    return true;
}

int exportRun(const std::string& dir)
{
    const std::optional<std::string>& recordFile = programOptions.recordFile;
    std::string error;
    if (recordFile && !startRecording(*recordFile, error)) {
        removeMadeFolders();
        std::cerr << programName << ": --record: " << error << "\n";
        return lastStatus = 1;
    }
    const std::string csv = kelvoSim ? runEntropy() : runBoltzmann();
    std::string recording;
    if (recordFile && !finishRecording(recording, error)) {
        removeMadeFolders();
        std::cerr << programName << ": " << error << trArgs("; the export changed nothing in %1", {dir}) << "\n";
        return lastStatus = 1;
    }
    lastStatus = writeFiles(dir, csv, recordFile ? &*recordFile : nullptr, recording);
    return lastStatus;
}

int exportExitStatus() { return lastStatus; }
