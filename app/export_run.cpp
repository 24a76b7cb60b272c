#include "app/export_run.h"

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/globals.h"
#include "app/options.h"
#include "app/run_loop.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/ensemble.h"
#include "boltzmann/fit.h"
#include "boltzmann/values_panel.h"
#include "entropy/ensemble.h"
#include "entropy/entropy.h"
#include "platform/cp_window.h"
#include "platform/file_writer.h"
#include "platform/image_file.h"

#include <cstdio>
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

std::string twoDecimals(double v)
{
    char s[40];
    std::snprintf(s, sizeof s, "%.2f", v);
    return s;
}

std::string optionalTwoDecimals(std::optional<float> v) { return v ? twoDecimals(*v) : std::string(); }

std::string entropyRow(bool paused)
{
    const SplitEntropy q = splitEntropy(hot2);
    std::string row = std::to_string(t) + ',' + std::to_string(hotNum - hot2) + ',' + std::to_string(hot2);
    row += ',' + twoDecimals(q.S1) + ',' + twoDecimals(q.S2) + ',' + twoDecimals(q.S);
    row += ',' + optionalTwoDecimals(q.T1) + ',' + optionalTwoDecimals(q.T2);
    row += paused ? ",1\n" : ",0\n";
    return row;
}

// An ensemble's mean and deviation as two columns, both empty when no run has a value.
std::string meanSdColumns(const MeanSd& m)
{
    if (m.count == 0) return ",,";
    char s[64];
    std::snprintf(s, sizeof s, ",%.4f,%.4f", m.mean, m.sd);
    return s;
}

std::string meanSdHeader(const char* name)
{
    return std::string(",") + name + "_mean," + name + "_sd";
}

std::string entropyEnsembleHeader()
{
    std::string h = "t";
    for (const char* name : {"E1", "E2", "S1", "S2", "S", "T1", "T2"}) h += meanSdHeader(name);
    h += ",equilibrium";
    for (int k = 0; k <= hotNum; ++k) h += ",split" + std::to_string(k);
    return h + '\n';
}

std::string entropyEnsembleRow(bool paused)
{
    const KelvoEnsembleState s = ensembleStateKelvo();
    std::string row = std::to_string(t);
    for (const MeanSd* m : {&s.E1, &s.E2, &s.S1, &s.S2, &s.S, &s.T1, &s.T2}) row += meanSdColumns(*m);
    row += paused ? ",1" : ",0";
    for (long n : s.splitCounts) row += ',' + std::to_string(n);
    return row + '\n';
}

std::string runEntropy()
{
    const bool many = ensembleOn();
    std::string csv = many ? entropyEnsembleHeader() : "t,E1,E2,S1,S2,S,T1,T2,equilibrium\n";
    start();
    while (goesOn()) {
        const bool paused = entropyPeriodWork(nullptr, nullptr);
        csv += many ? entropyEnsembleRow(paused) : entropyRow(paused);
    }
    return csv;
}

// The temperature as the panel shows it, without its blanks; empty for "not def.".
std::string panelTemperature(const BoltzFit& fit)
{
    char text[30];
    formatTemperatureBoltz(text, fit.defined, fit.T);
    std::string s = text;
    if (s.starts_with("not def.")) return {};
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string boltzmannHeader()
{
    std::string h = "t";
    for (int L = 0; L <= maxEnergy; ++L)
        h += ensembleOn() ? meanSdHeader(("n" + std::to_string(L)).c_str()) : ",n" + std::to_string(L);
    for (int L = 0; L <= maxEnergy; ++L) h += ",mean" + std::to_string(L);
    return h + ",A,slope,T\n";
}

// `shown` is t as the period's panel showed it, before the run loop advanced it.
std::string boltzmannRow(std::int32_t shown)
{
    std::string row = std::to_string(shown);
    for (int L = 0; L <= maxEnergy; ++L)
        row += ensembleOn() ? meanSdColumns(ensembleCountBoltz(L)) : ',' + std::to_string(b[L]);
    if (!isMeanTimeBoltz(shown)) return row + std::string(maxEnergy + 1 + 3, ',') + '\n';

    for (int L = 0; L <= maxEnergy; ++L) row += ',' + std::to_string(bMean[L]);
    // The fit the graphs drew from these means.
    const BoltzFit fit = fitBoltz(bMean);
    if (fit.S >= 2) {
        char s[64];
        std::snprintf(s, sizeof s, ",%.6g,%.6g", double(fit.A), double(fit.slope));
        row += s;
    } else {
        row += ",,";
    }
    return row + ',' + panelTemperature(fit) + '\n';
}

std::string runBoltzmann()
{
    std::string csv = boltzmannHeader();
    start();
    while (goesOn()) {
        const std::int32_t shown = t;
        boltzmannPeriodWork(nullptr);
        csv += boltzmannRow(shown);
    }
    return csv;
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

// All four files are written complete before any of them takes its place: a failure
// leaves the folder as it was, earlier exports' files included.
int writeFiles(const std::string& dir, const std::string& csv)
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
            error = "cannot encode the picture for " + path;
            break;
        }
        if (!files.add(path, png)) break;
    }
    if (error.empty()) files.add((fs::path(dir) / "data.csv").native(), csv);
    if (error.empty() && files.commit()) {
        madeFolders.clear();
        return 0;
    }
    if (error.empty()) error = files.error();
    removeMadeFolders();
    std::cerr << programName << ": " << error << "; the export changed nothing in " << dir << "\n";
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
        error = "--export: '" + dir + "' is a symbolic link to a missing folder";
        return false;
    }
    if (fs::exists(link) && !fs::is_directory(fs::status(folder, ec))) {
        error = "--export: '" + dir + "' is not a folder";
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
        error = "--export: cannot create the folder '" + dir + "': " + ec.message();
        return false;
    }
    madeFolders = std::move(missing);
    // A folder that takes no files is told now, not after the run.
    if (const std::string why = file_writer::folderTakesFiles(dir); !why.empty()) {
        error = "--export: cannot write into the folder '" + dir + "': " + why;
        removeMadeFolders();
        return false;
    }
    return true;
}

int exportRun(const std::string& dir)
{
    const std::string csv = kelvoSim ? runEntropy() : runBoltzmann();
    lastStatus = writeFiles(dir, csv);
    return lastStatus;
}

int exportExitStatus() { return lastStatus; }
