/*
 * Turns the command line into a ProgramOptions value and the decision whether the program runs.
 * The arguments are read from left to right, each stored as it comes, and the rules between
 * options are checked only when all are known. A bad option is thrown as BadOption from any depth
 * and becomes an error text at one place, which startupFromCommandLine prints. For a merge, the
 * arguments kept with the shards are parsed a second time and replace the merge's own options. The
 * help text takes its ranges from the constants that the parser checks against.
 */
#include "app/options.h"

#include "app/about.h"
#include "app/simulation/ensemble.h"
#include "app/guide.h"
#include "app/export_run.h"
#include "app/simulation/run.h"
#include "app/simulation/simulation.h"
#include "app/shard_file.h"
#include "build_info.h"
#include "platform/animation_encoder.h"
#include "platform/translation.h"

#include <set>
#include <ostream>

// Assigned at the end of startupFromCommandLine, once the program is sure to run. After --help,
// --version or an error it still has its default values.
ProgramOptions programOptions;

namespace {

// Used by screenOption's check and by the help text alike, so the limits told are the limits kept.
constexpr int minScreenWidth = 640, maxScreenWidth = 7680;
constexpr int minScreenHeight = 480, maxScreenHeight = 4320;

// A bad option: thrown from deep in the parsing, also by a simulation reading its own
// options, and caught by parseCommandLine, which hands it on as the ParsedCommandLine's
// error; it never leaves the parsing.
using BadOption = OptionError;

std::string got(const std::optional<std::string>& value) { return gotText(value); }

std::string span(long long low, long long high) { return numberSpan(low, high); }

// The simulations' names: "'a', 'b' or 'c'", or joined by `bar`.
std::string simulationNames(const char* bar = nullptr)
{
    std::string names;
    const auto& all = simulations();
    // For three names a, b and c the text grows from 'a' to 'a', 'b' and then to 'a', 'b' or 'c':
    // the last step hands the whole list so far to trArgs, so that a translation can choose its
    // own word for "or". With the bar "|" the same names give a|b|c.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string name = bar ? all[i]->name : "'" + std::string(all[i]->name) + "'";
        if (i == 0)
            names = name;
        else if (bar)
            names += bar + name;
        else if (i + 1 == all.size())
            names = trArgs("%1 or %2", {names, name});
        else
            names += ", " + name;
    }
    return names;
}

std::string simulationOption(const std::optional<std::string>& value)
{
    if (value && findSimulation(*value)) return *value;
    // Reached by a missing value and by an unknown name alike. The names come from the registered
    // simulations, so a new one appears in the message by itself.
    throw BadOption{trArgs("--simulation: expected %1, ", {simulationNames()}) + got(value)};
}

ScreenSize screenOption(const std::optional<std::string>& value)
{
    if (value) {
        // "1280x720" is split at index 4 into "1280" and "720". A missing value, a missing x and a
        // number that is refused all end at the one message below.
        const std::size_t x = value->find('x');
        if (x != std::string::npos) {
            const auto w = wholeNumber(value->substr(0, x), minScreenWidth, maxScreenWidth);
            const auto h = wholeNumber(value->substr(x + 1), minScreenHeight, maxScreenHeight);
            if (w && h) return {static_cast<int>(*w), static_cast<int>(*h)};
        }
    }
    throw BadOption{trArgs("--screen: expected WIDTHxHEIGHT, width %1 and height %2, ",
                         {span(minScreenWidth, maxScreenWidth), span(minScreenHeight, maxScreenHeight)}) +
                  got(value)};
}

// A lone "-" does not count as an option here, so --export and --merge accept it as a folder's
// name.
bool looksLikeOption(const std::string& value) { return value.size() > 1 && value[0] == '-'; }

ShardOption shardOption(const std::optional<std::string>& value)
{
    if (value) {
        const std::size_t slash = value->find('/');
        if (slash != std::string::npos) {
            // K is read first because it is the upper limit for I: in "5/4" K is 4, and 5 lies
            // outside 1..4. If K cannot be read, the limit becomes 0, and the test of both values
            // refuses the option in any case.
            const auto k = wholeNumber(value->substr(slash + 1), 1, maxShardedRuns);
            const auto i = wholeNumber(value->substr(0, slash), 1, k.value_or(0));
            if (i && k) return {static_cast<int>(*i), static_cast<int>(*k)};
        }
    }
    throw BadOption{tr("--shard: expected I/K, the I-th of K slices, 1 <= I <= K, ") + got(value)};
}

// What the reading keeps besides the options.
struct Reading {
    // Holds names without their values, so "--seed=1" and "--seed 2" count as the same option.
    std::set<std::string> given;  // the options read so far
};

// The program's own options, every simulation's: whether each takes a value. The
// simulations' own options come from their tables.
struct OptionInfo {
    const char* name;
    // Decides only whether the next argument is taken as the value. A value attached with "="
    // reaches readOption in any case, which refuses it for an option that takes none.
    bool takesValue;
};
// An option of the program needs both an entry here and a branch in readOption. Without the entry
// its value would be found only after "=", and a second use would not be noticed; without the
// branch it would be refused as unrecognized.
constexpr OptionInfo optionTable[] = {
    {"--simulation", true}, {"--seed", true},   {"--speed", true},  {"--runs", true},   {"--no-color", false},
    {"--export", true},     {"--record", true}, {"--decimal-comma", false},             {"--screen", true},
    {"--until", true},      {"--language", true}, {"--stream", true}, {"--shard", true}, {"--merge", true},
    {"--help", false},      {"--version", false}, {"--steps", true}, {"--legend", false}, {"--palette", true},
};

// The first simulation, in the order of registration, that has the option; none.
const Simulation* ownerOf(const std::string& name)
{
    for (const Simulation* s : simulations())
        for (const SimulationOption& o : s->options)
            if (name == o.name) return s;
    return nullptr;
}

// Asks one given simulation, where ownerOf stops at the first that has the name. If two
// simulations share an option's name, this still finds it in the second.
const SimulationOption* simulationOptionOf(const Simulation& s, const std::string& name)
{
    for (const SimulationOption& o : s.options)
        if (name == o.name) return &o;
    return nullptr;
}

const OptionInfo* optionInfo(const std::string& name)
{
    for (const OptionInfo& o : optionTable)
        if (name == o.name) return &o;
    return nullptr;
}

bool takesValue(const std::string& name)
{
    if (const OptionInfo* o = optionInfo(name)) return o->takesValue;
    const Simulation* s = ownerOf(name);
    // A name without an owner takes no value, so the argument after it is left alone and
    // readOption refuses the name. Where there is an owner the lookup cannot give null, as ownerOf
    // chose it for having this option.
    return s && simulationOptionOf(*s, name)->argument;
}

// An option given once only: the second time is refused, as it may contradict the first.
void noteGiven(const std::string& name, Reading& reading)
{
    // insert reports false for a name already in the set, so a repeat is refused even when both
    // values are equal.
    if (!reading.given.insert(name).second) throw BadOption{trArgs("%1: given more than once", {name})};
}

// With --simulation, every option of a simulation given must be one of its own.
void checkSimulationOf(const ProgramOptions& o)
{
    const Simulation* chosen = findSimulation(o.simulation);
    if (!chosen) return;
    // ownerOf gives no null for these names: readOption stores an option here only after finding
    // its owner.
    for (const auto& [name, value] : o.simulationOptions)
        if (!simulationOptionOf(*chosen, name))
            throw BadOption{trArgs("%1: an option of %2, not of --simulation %3",
                                   {name, tr(ownerOf(name)->title), o.simulation})};
}

// Every simulation that takes options reads them, as at the start, into settings of
// its own: a bad value is refused now.
void checkSimulationValues(const ProgramOptions& o)
{
    for (const Simulation* s : simulations()) {
        // Without --simulation every simulation is asked, since any of them may still be chosen
        // from the menu.
        if (!o.simulation.empty() && o.simulation != s->name) continue;
        // Only the refusal counts here. The options stay in `o` as text and the settings read from
        // them are not kept there.
        s->readOptions(*s->defaultSettings(), optionValuesFor(o, *s));
    }
}

// Reads one option; returns false for --help or --version, which end the reading.
bool readOption(const std::string& name, const std::optional<std::string>& value, ParsedCommandLine& parsed)
{
    // Values go straight into the result, so after a bad option it holds those read before it. The
    // value is empty when there was neither a "=" nor a next argument to take.
    ProgramOptions& o = parsed.options;
    if (name == "--help" || name == "--version") {
        if (value) throw BadOption{trArgs("%1: takes no value, got '%2'", {name, *value})};
        parsed.action = name == "--help" ? ParsedCommandLine::help : ParsedCommandLine::version;
        return false;
    }
    if (name == "--simulation") {
        o.simulation = simulationOption(value);
    } else if (name == "--seed") {
        // The upper limit is the largest std::uint32_t, so the cast loses nothing.
        o.seed = static_cast<std::uint32_t>(numberOption(name, value, 0, 4294967295LL));
    } else if (name == "--speed") {
        o.speed = static_cast<std::int16_t>(numberOption(name, value, minSpeed, maxSpeed));
    } else if (name == "--runs") {
        // Above maxRuns only in shards, checked once all options are read.
        o.runs = static_cast<std::int32_t>(numberOption(name, value, minRuns, maxShardedRuns));
    } else if (name == "--stream") {
        // Streams are counted from 0, so maxRuns - 1 is the last one of the largest ensemble that
        // one process makes.
        o.stream = static_cast<std::uint32_t>(numberOption(name, value, 0, maxRuns - 1));
    } else if (name == "--shard") {
        o.shard = shardOption(value);
    } else if (name == "--merge") {
        // Only the folder to write is read here; parseInto collects the shards' folders that
        // follow it.
        if (!value || value->empty() || looksLikeOption(*value))
            throw BadOption{tr("--merge: expected the folder to write and the shards' folders, ") + got(value)};
        o.mergeInto = *value;
    } else if (name == "--steps") {
        // Kept as a number of the program, not among the simulation's options: optionValuesFor
        // hands it to whichever simulation asks.
        o.steps = static_cast<std::int32_t>(numberOption(name, value, minSteps, maxSteps));
    } else if (name == "--export") {
        if (!value || value->empty()) throw BadOption{tr("--export: expected a folder, ") + got(value)};
        // "--export --no-color" is a forgotten folder, not a folder named "--no-color".
        if (looksLikeOption(*value))
            throw BadOption{tr("--export: expected a folder, ") + got(value) +
                          trArgs(" (for a folder of that name write ./%1)", {*value})};
        o.exportDir = *value;
    } else if (name == "--until") {
        o.until = static_cast<std::int32_t>(numberOption(name, value, 0, 2147483647LL));
    } else if (name == "--record") {
        if (!value || !animationFormatOf(*value))
            throw BadOption{tr("--record: expected a file name ending in .gif or .mp4, ") + got(value)};
        o.recordFile = *value;
    } else if (name == "--screen") {
        o.screen = screenOption(value);
    } else if (name == "--palette") {
        // An empty optional is unequal to any text, so a missing value fails this test without one
        // of its own; --language below relies on the same.
        if (value != "safe" && value != "original")
            throw BadOption{tr("--palette: expected 'safe' or 'original', ") + got(value)};
        o.safePalette = value == "safe";
    } else if (name == "--language") {
        if (value != "de" && value != "en") throw BadOption{tr("--language: expected 'de' or 'en', ") + got(value)};
        o.language = *value;
    } else {
        // Points to the field that a flag sets. Null means that the name is no flag of the program
        // and may belong to a simulation.
        bool* flag = name == "--no-color"        ? &o.noColor
                     : name == "--legend"        ? &o.legend
                     : name == "--decimal-comma" ? &o.decimalComma
                                                 : nullptr;
        if (flag) {
            if (value) throw BadOption{trArgs("%1: takes no value, got '%2'", {name, *value})};
            *flag = true;
            return true;
        }
        // A simulation's own option: read once all are known.
        const Simulation* owner = ownerOf(name);
        if (!owner) throw BadOption{trArgs("unrecognized option '%1'", {name})};
        // Only a value too many is refused here. A missing one is stored as an empty optional and
        // left to the simulation's readOptions.
        if (value && !simulationOptionOf(*owner, name)->argument)
            throw BadOption{trArgs("%1: takes no value, got '%2'", {name, *value})};
        o.simulationOptions[name] = value;
    }
    return true;
}

// The toolkit's own options, which it reads from the same arguments; each with one dash
// or two, and those that take a value with it after "=" or as the next argument.
struct ToolkitOption {
    const char* name;
    // False for a plain switch, which stands alone; true when a value must follow, attached or as
    // the next argument.
    bool takesValue;
};
constexpr ToolkitOption toolkitOptions[] = {
    {"platform", true},  {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"display", true},   {"geometry", true},           {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true}, {"style", true},           {"stylesheet", true},   {"session", true},
    {"qmljsdebugger", true}, {"reverse", false},       {"widgetcount", false}, {"nograb", false},
    {"dograb", false},   {"sync", false},
};

// How many arguments from args[i] on belong to a toolkit option: 0 when args[i] is none.
std::size_t toolkitArguments(const std::vector<std::string>& args, std::size_t i)
{
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') return 0;
    // "-style", "--style" and "--style=x" all come down to the name "style". A bare "--" leaves an
    // empty name, which matches no entry, so parseInto can treat it as the end of the options.
    std::string name = arg.substr(arg[1] == '-' ? 2 : 1);
    const std::size_t eq = name.find('=');
    const bool valueAttached = eq != std::string::npos;
    if (valueAttached) name.erase(eq);
    for (const ToolkitOption& o : toolkitOptions) {
        if (name != o.name) continue;
        // "-sync" gives 1 and "-style=x" gives 1, as each is complete in one argument. "-sync=1"
        // gives 0, so it is no toolkit option and parseInto refuses it as unrecognized. Only
        // "-style" without "=" goes on to look for its value.
        if (!o.takesValue || valueAttached) return valueAttached == o.takesValue ? 1 : 0;
        if (i + 1 >= args.size()) throw BadOption{trArgs("%1: expected a value, got nothing", {arg})};
        // The option and its value, which is taken whatever it looks like, even with a dash in
        // front.
        return 2;
    }
    return 0;
}

}  // namespace

bool isToolkitOption(const std::string& arg)
{
    try {
        // The second element fills the place of a value. With `arg` alone, an option that needs
        // its value as the next argument would throw instead of being counted.
        return toolkitArguments({arg, ""}, 0) > 0;
    } catch (const BadOption&) {
        return true;
    }
}

namespace {

// `ofShards`: the options of a merge's shards, whose ensemble may be larger than one
// process makes.
void parseInto(const std::vector<std::string>& args, ParsedCommandLine& parsed, bool ofShards)
{
    // Made anew for each parse, so the second parse of a merge does not take its --export or
    // --language for a repeat of one on the command line.
    Reading reading;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const std::size_t n = toolkitArguments(args, i)) {
            // The loop adds the last step itself: with n = 2 at i = 3, i becomes 4 here and 5 for
            // the next round, past the option and its value.
            i += n - 1;
            continue;
        }
        const std::string& arg = args[i];
        if (arg == "--") {
            // The end of the options; the program takes no other arguments.
            if (i + 1 < args.size()) throw BadOption{trArgs("unexpected argument '%1'", {args[i + 1]})};
            break;
        }
        if (arg == "-h") {
            // Returns at once: later arguments are not read and the rules between options are not
            // checked. A bad option before it has already been refused.
            parsed.action = ParsedCommandLine::help;
            return;
        }
        // Too short or without two dashes. What starts with a dash, such as "-x", is called an
        // option in the message; a plain word or a lone "-" is called an argument.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            if (arg.size() > 1 && arg[0] == '-') throw BadOption{trArgs("unrecognized option '%1'", {arg})};
            throw BadOption{trArgs("unexpected argument '%1'", {arg})};
        }
        std::string name = arg;
        std::optional<std::string> value;
        // Split at the first "=", so the value may contain more of them. "--export=" gives an
        // empty value, which is not the same as no value, though readOption refuses both.
        if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        } else if (takesValue(name) && i + 1 < args.size()) {
            // Taken even if it looks like an option. So "--export --no-color" reaches readOption
            // with "--no-color" as the folder, where the message can explain the mistake.
            value = args[++i];
        }
        // Comes before the value is read, so a repeated option is reported as such even if its
        // second value is bad too.
        if (optionInfo(name) || ownerOf(name)) noteGiven(name, reading);
        // False means --help or --version: the checks below are passed over, as nothing will run.
        if (!readOption(name, value, parsed)) return;
        // The shards' folders follow the merge's own.
        if (name == "--merge")
            while (i + 1 < args.size() && !looksLikeOption(args[i + 1])) parsed.options.mergeFrom.push_back(args[++i]);
    }

    ProgramOptions& o = parsed.options;
    // Must come before the values are read: for a chosen simulation optionValuesFor hands over all
    // stored options without looking at their owner.
    checkSimulationOf(o);
    checkSimulationValues(o);
    if (o.exportDir && o.simulation.empty())
        throw BadOption{trArgs("--export: needs --simulation %1", {simulationNames("|")})};
    // Tests whether the option was given, not its number, so "--until 0" needs --export as well.
    if (o.until && !o.exportDir) throw BadOption{tr("--until: needs --export")};
    if (o.recordFile && !o.exportDir) throw BadOption{tr("--record: needs --export")};
    if (o.mergeInto) {
        if (o.mergeFrom.empty()) throw BadOption{tr("--merge: expected the shards' folders after the folder to write")};
        // Holds just what a merge may have: its folders and the language. If the options read
        // differ from it, another option has changed something, so no list of forbidden options is
        // needed.
        ProgramOptions alone;
        alone.mergeInto = o.mergeInto;
        alone.mergeFrom = o.mergeFrom;
        alone.language = o.language;
        if (!(o == alone)) throw BadOption{tr("--merge: takes its options from the shards; give no others")};
        // The rules below are for runs made by this process. For a merge they are applied to the
        // shards' arguments, in the second parse.
        return;
    }
    // Without --runs there is one run, so --stream may stand alone, while --shard is refused below
    // for having fewer than 2.
    const int runs = o.runs.value_or(1);
    // A merge's second parse describes the whole ensemble without being a shard itself, so its
    // number of runs may be above maxRuns.
    if (runs > maxRuns && !o.shard && !ofShards)
        throw BadOption{trArgs("--runs: above %1 only with --shard", {std::to_string(maxRuns)})};
    if (o.stream && runs > 1) throw BadOption{tr("--stream: makes one run of an ensemble alone; give no --runs above 1")};
    if (o.shard) {
        if (!o.exportDir) throw BadOption{tr("--shard: needs --export")};
        if (!o.seed) throw BadOption{tr("--shard: needs --seed, the same for every shard")};
        if (o.recordFile) throw BadOption{tr("--shard: cannot go with --record")};
        if (runs < 2) throw BadOption{tr("--shard: needs --runs N above 1")};
        // More slices than runs would leave some slice without a run.
        if (o.shard->count > runs) throw BadOption{trArgs("--shard: at most %1 slices of %1 runs", {std::to_string(runs)})};
        // Division rounded up: with maxRuns at 10000, 25000 runs give 34999 / 10000 = 3 slices.
        // With only 2, a slice would have to make more runs than one process may.
        const int fewest = (runs + maxRuns - 1) / maxRuns;
        if (o.shard->count < fewest)
            throw BadOption{trArgs("--shard: at most %1 runs a slice, so at least %2 slices of %3 runs",
                                   {std::to_string(maxRuns), std::to_string(fewest), std::to_string(runs)})};
    }
    if (o.decimalComma && !o.exportDir) throw BadOption{tr("--decimal-comma: needs --export")};
    // An export has a size from here on, the default one if none was given, and so does not depend
    // on the screen it is started from. CP_startup uses it to prepare the windows' memory.
    if (o.exportDir && !o.screen) o.screen = ScreenSize{};
}

// Turns a thrown BadOption into the action `failed` with its message. The options may then be half
// filled, so callers look at the action or the error before using them.
ParsedCommandLine parseWith(const std::vector<std::string>& args, bool ofShards)
{
    ParsedCommandLine parsed;
    try {
        parseInto(args, parsed, ofShards);
    } catch (const BadOption& f) {
        parsed.action = ParsedCommandLine::failed;
        parsed.error = f.message;
    }
    return parsed;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) { return parseWith(args, false); }

OptionValues optionValuesFor(const ProgramOptions& o, const Simulation& s)
{
    OptionValues values;
    // With this simulation chosen it gets all stored options. With none chosen it gets those that
    // ownerOf assigns to it, and with another chosen none but --steps.
    const bool chosen = o.simulation == s.name;
    if (chosen || o.simulation.empty())
        for (const auto& [name, value] : o.simulationOptions)
            if (chosen || ownerOf(name) == &s) values[name] = value;
    // Turned back into text because the simulations read their values as text; every simulation
    // gets the same number.
    if (o.steps) values["--steps"] = std::to_string(*o.steps);
    return values;
}

namespace {

// --steps' default: the run's length of each simulation's default settings.
std::string defaultRunLengths()
{
    std::string lengths;
    const auto& all = simulations();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Computed from the default settings, so the help follows when a simulation's defaults
        // change. Three entries are joined as "x for a, y for b and z for c".
        const std::string one =
            trArgs("%1 for %2", {std::to_string(all[i]->runLength(*all[i]->defaultSettings())), all[i]->name});
        if (i == 0)
            lengths = one;
        else if (i + 1 == all.size())
            lengths = trArgs("%1 and %2", {lengths, one});
        else
            lengths += ", " + one;
    }
    return lengths;
}

std::string programOptionsHelp()
{
    // A default ScreenSize is also what parseInto gives an export without --screen, so the help
    // names the size really used.
    const ScreenSize screen;
    const std::string screenText = std::to_string(screen.width) + 'x' + std::to_string(screen.height);
    return helpEntry("--simulation " + simulationNames("|"),
                     tr("open that simulation at once, without the \"Select\" menu; its own options follow "
                        "below")) +
           helpEntry("--seed N", tr("seed the random source with N (0..4294967295) in place of the clock: the same "
                                    "seed and options give the same run")) +
           helpEntry("--speed N", trArgs("relative speed %1, as set by \"Motion\" (default %2)",
                                         {span(minSpeed, maxSpeed), std::to_string(defaultSpeed)})) +
           helpEntry("--steps N", trArgs("end the run after N steps, rounded to whole periods, %1, as set by "
                                         "\"Sizes...\" (default: long enough to settle; for the default sizes %2)",
                                         {span(minSteps, maxSteps), defaultRunLengths()})) +
           helpEntry("--runs N", trArgs("make N runs at once, %1, as set by \"Ensemble...\" (default %2): run i "
                                        "draws from stream i of the seed, and the graphs and data.csv show the "
                                        "means over the runs",
                                        {span(minRuns, maxRuns), std::to_string(Run().ensembleRuns)})) +
           helpEntry("--stream I",
                     trArgs("with --seed: make run I (%1) of an ensemble alone", {span(0, maxRuns - 1)})) +
           helpEntry("--shard I/K", trArgs("with --export, --seed and --runs N: make the I-th of K slices of the N "
                                           "runs and add shard.txt for --merge; N up to %1, a slice at most %2 runs",
                                           {std::to_string(maxShardedRuns), std::to_string(maxRuns)})) +
           helpEntry("--merge OUT DIR...", tr("write into OUT the export of the whole ensemble whose shards were "
                                              "exported into the folders DIR...")) +
           helpEntry("--no-color", tr("draw without colours")) +
           helpEntry("--legend", trArgs("name the curves in the time view; without colours they are dashed or "
                                        "dotted (default on screens above %1)",
                                        {screenText})) +
           helpEntry("--palette safe", tr("colours that colour-blind viewers tell apart (--palette original, the "
                                          "default: the usual ones)")) +
           helpEntry("--export DIR", tr("with --simulation: run to the time limit without a window and write "
                                        "graphics.png, results.png, system.png, data.csv and theory.csv into DIR, "
                                        "which is made, with its parents, if missing")) +
           helpEntry("--record FILE", tr("with --export: also record the run as an animation into FILE, an "
                                         "animated GIF or an MP4 video by its extension")) +
           helpEntry("--decimal-comma", tr("with --export: data.csv and theory.csv for spreadsheets set to a "
                                           "decimal comma: semicolons between the fields, decimal commas, the "
                                           "units in the header, and the data from t = 0")) +
           helpEntry("--screen WxH", trArgs("the screen size the windows are laid out for, width %1 and height %2 "
                                            "(default: the screen's own size; %3 for --export)",
                                            {span(minScreenWidth, maxScreenWidth),
                                             span(minScreenHeight, maxScreenHeight), screenText})) +
           helpEntry("--until STEPS", tr("with --export: stop the run once STEPS model steps are made, or at the "
                                         "time limit if that comes first; 0 gives the pictures at reset")) +
           helpEntry("--language de|en", tr("the language of the texts, in place of the locale's")) +
           helpEntry("-h, --help", tr("show this help and exit")) +
           helpEntry("--version", tr("show the version and exit"));
}

}  // namespace

std::string helpText()
{
    std::string help = trArgs("Usage: %1 [OPTION]...\n", {programName}) +
                       helpParagraph(tr("Simulations for physics courses, each with its own options below. "
                                        "Without options the program opens with its \"Select\" menu. Every option "
                                        "may also be written --name=value.")) +
                       "\n" + programOptionsHelp() + "\n" +
                       helpParagraph(tr("The toolkit's standard options are taken as well, among them -display "
                                        "NAME, -platform NAME[:OPTIONS], -style NAME and -geometry WxH+X+Y.")) +
                       "\n" +
                       helpParagraph(tr("data.csv has one row per period, theory.csv the distribution at the end; "
                                        "with --runs N above 1 each quantity has a column of its mean over the runs "
                                        "(_mean) and one of their standard deviation (_sd, divided by N)."));
    // Each simulation describes its own options, in the order of registration, so a new one needs
    // no change here.
    for (const Simulation* s : simulations()) help += "\n" + s->help();
    return help + "\n" +
           helpParagraph(tr("Exit status: 0 if all went well; 1 if there is no display to open the windows on, or "
                            "if the export's files or the recording could not be written; 2 for bad options.")) +
           "\n" + trArgs("The teachers' guide: %1\n", {installedGuideText()});
}


// Each step is reached only if the one before went well: parsing, the merge if there is one, then
// the export folder. Help and version go to `out` with status 0. Errors go to `err`, with status 2
// for bad options and 1 for shards or a folder that cannot be used.
CPStartup startupFromCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The help and the messages already speak the language asked for, wherever
    // --language stands; a bad value is refused by the parser.
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Both spellings are looked for; the 11 characters cut off below are "--language=" itself,
        // so "--language=de" leaves "de".
        if (args[i] == "--language" && i + 1 < args.size()) setLanguage(args[i + 1]);
        else if (args[i].starts_with("--language=")) setLanguage(args[i].substr(11));
    }
    ParsedCommandLine parsed = parseCommandLine(args);
    switch (parsed.action) {
    case ParsedCommandLine::help:
        out << helpText();
        return {.run = false, .exitCode = 0};
    case ParsedCommandLine::version:
        out << versionText();
        return {.run = false, .exitCode = 0};
    // A failure leaves the switch together with a normal run and is told apart by its error text
    // just below.
    case ParsedCommandLine::failed:
    case ParsedCommandLine::run:
        break;
    }
    if (!parsed.error.empty()) {
        err << programName << ": " << parsed.error << trArgs("\nTry '%1 --help'.\n", {programName});
        return {.run = false, .exitCode = 2};
    }
    // The arguments as typed: for a merge these are the merge's own, not those of its shards.
    setProgramArguments(args);
    // A merge is the export of the ensemble the shards were made from.
    if (parsed.options.mergeInto) {
        Result<MergedShards> merged = mergeShards(parsed.options.mergeFrom);
        if (!merged) {
            err << programName << ": --merge: " << merged.error() << "\n";
            return {.run = false, .exitCode = 1};
        }
        std::vector<std::string> arguments = merged->arguments;
        // The shards' arguments must come without an --export of their own, as a second one would
        // be refused as given more than once.
        arguments.insert(arguments.end(), {"--export", *parsed.options.mergeInto});
        const ParsedCommandLine whole = parseWith(arguments, true);
        // Besides bad options this refuses arguments that ask for help or the version, and those
        // without --runs, which describe no ensemble.
        if (whole.action != ParsedCommandLine::run || !whole.options.runs) {
            err << programName << ": --merge: " << tr("the shards' options are not those of an ensemble export") << "\n";
            return {.run = false, .exitCode = 1};
        }
        // A --language among the shards' arguments replaces the merge's own. Without one, the
        // language set at the top stays.
        if (whole.options.language) setLanguage(*whole.options.language);
        // From here on a merge looks like an ordinary export: mergeInto is gone, and exportDir is
        // the folder that was to be written.
        parsed.options = whole.options;
        giveEnsembleTable(std::move(merged->table));
    }
    // Good options, but a folder that cannot take the export's files: status 1, as for
    // files that cannot be written at the end.
    if (parsed.options.exportDir)
        if (const Status prepared = prepareExportFolder(*parsed.options.exportDir); !prepared) {
            err << programName << ": " << prepared.error() << "\n";
            return {.run = false, .exitCode = 1};
        }
    programOptions = parsed.options;
    return {.run = true,
            .exitCode = 0,
            .headless = programOptions.exportDir.has_value(),
            .noDisplayMessage =
                std::string(programName) + ": " + tr("cannot open a window: no display; set DISPLAY, or use --export")};
}
