#pragma once

#include "app/simulation/simulation_options.h"
#include "platform/cp_application.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The program's name in its messages.
constexpr const char* programName = "entropy-simulation";

struct ScreenSize {
    int width = 1024;
    int height = 768;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// --shard I/K: the I-th (1..K) of K slices of an ensemble's runs.
struct ShardOption {
    int index = 1;
    int count = 1;
    friend bool operator==(const ShardOption&, const ShardOption&) = default;
};

// What the command line asks for. An option not given leaves its start value as the
// program sets it without a command line.
struct ProgramOptions {
    std::string simulation{};  // a simulation's name; none when empty
    // The simulations' own options given (their tables list them), with their values as
    // written; checked, and read by the simulations into their settings.
    OptionValues simulationOptions{};
    std::optional<std::uint32_t> seed{};
    std::optional<std::int16_t> speed{};
    std::optional<std::int32_t> runs{};
    bool legend = false;
    bool noColor = false;
    std::optional<std::string> exportDir{};
    std::optional<std::string> recordFile{};  // with exportDir
    bool decimalComma = false;  // with exportDir: the CSV files for spreadsheets (spreadsheetCsv)
    std::optional<ScreenSize> screen{};  // set, 1024x768 unless given, exactly when exporting
    std::optional<std::int32_t> until{};  // the export stops once this many steps are made
    std::optional<std::string> language{};  // "de" or "en"; set before parsing ends
    std::optional<std::uint32_t> stream{};  // --stream I: run I of an ensemble, alone
    std::optional<ShardOption> shard{};     // --shard I/K, with --export and --runs
    // --merge OUT DIR...: the shard exports in the folders, merged into OUT.
    std::optional<std::string> mergeInto{};
    std::vector<std::string> mergeFrom{};
    std::optional<std::int32_t> steps{};  // --steps N: the run's length in place of the sizes' own
    bool safePalette = false;  // --palette safe; --palette original is the default
    friend bool operator==(const ProgramOptions&, const ProgramOptions&) = default;
};

struct ParsedCommandLine {
    enum Action { run, help, version, failed };
    Action action = run;
    ProgramOptions options;
    std::string error;  // e.g. "--speed: expected a whole number 1..100, got 'x'"
};

// Reads the arguments that follow the program name, GNU style: "--name value" or
// "--name=value"; -h is --help. The first error, --help or --version decides. An option
// given twice is an error, and so is, with --simulation, an option of another
// simulation.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

struct Simulation;
// The values of the options that `s` reads: with --simulation those given, if it is the
// one chosen; without, the options of its own that no simulation before it has; --steps
// for every simulation.
OptionValues optionValuesFor(const ProgramOptions& o, const Simulation& s);

std::string helpText();

// Whether `arg` is one of the toolkit's own options (-display, -platform, ...), which the
// desktop program leaves to the toolkit.
bool isToolkitOption(const std::string& arg);

// The options of this program run; gmain reads them. Without arguments they are all unset.
extern ProgramOptions programOptions;

// The start of the process, before the toolkit: parses the arguments, writes the help
// or version to `out` or an error to `err` (exit status 2), and makes sure an export
// folder exists and takes files. On success sets programOptions.
CPStartup startupFromCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                 std::ostream& err);
