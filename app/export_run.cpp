#include "app/export_run.h"

#include "app/commands.h"
#include "app/globals.h"
#include "app/options.h"
#include "app/run_loop.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/fit.h"
#include "boltzmann/values_panel.h"
#include "entropy/entropy.h"
#include "platform/cp_window.h"
#include "platform/image_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

int lastStatus = 0;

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

std::string runEntropy()
{
    std::string csv = "t,E1,E2,S1,S2,S,T1,T2,equilibrium\n";
    start();
    while (state == running) {
        const bool paused = entropyPeriodWork(nullptr, nullptr);
        csv += entropyRow(paused);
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
    for (int L = 0; L <= maxEnergy; ++L) h += ",n" + std::to_string(L);
    for (int L = 0; L <= maxEnergy; ++L) h += ",mean" + std::to_string(L);
    return h + ",A,slope,T\n";
}

// `shown` is t as the period's panel showed it, before the run loop advanced it.
std::string boltzmannRow(std::int32_t shown)
{
    std::string row = std::to_string(shown);
    for (int L = 0; L <= maxEnergy; ++L) row += ',' + std::to_string(b[L]);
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
    while (state == running) {
        const std::int32_t shown = t;
        boltzmannPeriodWork(nullptr);
        csv += boltzmannRow(shown);
    }
    return csv;
}

int writeFiles(const std::string& dir, const std::string& csv)
{
    const struct {
        const char* name;
        const CPWindow* window;
    } pictures[] = {{"graphics.png", pG}, {"results.png", pT}, {"system.png", pS}};

    std::vector<fs::path> written;
    std::string error;
    const auto fail = [&] {
        std::error_code ec;
        for (const fs::path& p : written) fs::remove(p, ec);
        std::cerr << programName << ": " << error << "; the export left no files\n";
        return 1;
    };
    for (const auto& picture : pictures) {
        const fs::path path = fs::path(dir) / picture.name;
        if (!saveImageFile(picture.window->canvas().pixels(), path.string(), ImageFormat::Png, error))
            return fail();
        written.push_back(path);
    }
    if (!saveTextFile(csv, (fs::path(dir) / "data.csv").string(), error)) return fail();
    return 0;
}

}  // namespace

bool prepareExportFolder(const std::string& dir, std::string& error)
{
    const fs::path folder(dir);
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        error = "--export: '" + dir + "' is not a folder";
        return false;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        error = "--export: cannot create the folder '" + dir + "': " + ec.message();
        return false;
    }
    // A file is made and removed again, so that a folder that takes no files is told now,
    // not after the run.
    const fs::path probe = folder / ".entropy-simulation-probe";
    errno = 0;
    std::ofstream file(probe, std::ios::binary);
    file << 'x';
    file.close();
    const int reason = errno;
    const bool ok = static_cast<bool>(file);
    fs::remove(probe, ec);
    if (!ok) {
        error = "--export: cannot write into the folder '" + dir + "'";
        if (reason != 0) error += ": " + std::generic_category().message(reason);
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
