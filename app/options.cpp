#include "app/options.h"

#include "app/about.h"
#include "app/simulation/ensemble.h"
#include "app/guide.h"
#include "app/export_run.h"
#include "app/simulation/run.h"
#include "app/simulation/simulation.h"
#include "app/shard_file.h"
#include "app/simulation/sizes.h"
#include "build_info.h"
#include "platform/animation_encoder.h"
#include "platform/translation.h"

#include <charconv>
#include <set>
#include <ostream>

ProgramOptions programOptions;

namespace {

constexpr int minScreenWidth = 640, maxScreenWidth = 7680;
constexpr int minScreenHeight = 480, maxScreenHeight = 4320;

// A bad option: thrown from deep in the parsing and caught by parseCommandLine, which
// hands it on as the ParsedCommandLine's error; it never leaves this file.
struct BadOption {
    std::string message;
};

// A whole number low..high, all of `text`; no sign, no blanks.
std::optional<long long> wholeNumber(const std::string& text, long long low, long long high)
{
    long long n = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || text[0] == '-' || ec != std::errc() || ptr != end || n < low || n > high)
        return std::nullopt;
    return n;
}

std::string got(const std::optional<std::string>& value)
{
    return value ? trArgs("got '%1'", {*value}) : tr("got nothing");
}

std::string span(long long low, long long high) { return std::to_string(low) + ".." + std::to_string(high); }

std::string range(long long low, long long high) { return trArgs("expected a whole number %1, ", {span(low, high)}); }

long long numberOption(const std::string& name, const std::optional<std::string>& value, long long low,
                       long long high)
{
    if (value)
        if (const auto n = wholeNumber(*value, low, high)) return *n;
    throw BadOption{name + ": " + range(low, high) + got(value)};
}

// The simulations' names: "'entropy' or 'boltzmann'", or joined by `bar`.
std::string simulationNames(const char* bar = nullptr)
{
    std::string names;
    const auto& all = simulations();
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
    throw BadOption{trArgs("--simulation: expected %1, ", {simulationNames()}) + got(value)};
}

ScreenSize screenOption(const std::optional<std::string>& value)
{
    if (value) {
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

bool looksLikeOption(const std::string& value) { return value.size() > 1 && value[0] == '-'; }

ShardOption shardOption(const std::optional<std::string>& value)
{
    if (value) {
        const std::size_t slash = value->find('/');
        if (slash != std::string::npos) {
            const auto k = wholeNumber(value->substr(slash + 1), 1, maxShardedRuns);
            const auto i = wholeNumber(value->substr(0, slash), 1, k.value_or(0));
            if (i && k) return {static_cast<int>(*i), static_cast<int>(*k)};
        }
    }
    throw BadOption{tr("--shard: expected I/K, the I-th of K slices, 1 <= I <= K, ") + got(value)};
}

// "N1,N2", each in low..high.
std::optional<std::pair<std::int16_t, std::int16_t>> numberPair(const std::optional<std::string>& value, int low,
                                                                int high)
{
    if (!value) return std::nullopt;
    const std::size_t comma = value->find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto n1 = wholeNumber(value->substr(0, comma), low, high);
    const auto n2 = wholeNumber(value->substr(comma + 1), low, high);
    if (!n1 || !n2) return std::nullopt;
    return std::pair{static_cast<std::int16_t>(*n1), static_cast<std::int16_t>(*n2)};
}

std::pair<std::int16_t, std::int16_t> cellsOption(const std::optional<std::string>& value)
{
    if (const auto pair = numberPair(value, minCells, maxCells)) return *pair;
    throw BadOption{trArgs("--cells: expected N1,N2, each a whole number %1, ", {span(minCells, maxCells)}) + got(value)};
}

std::pair<std::int16_t, std::int16_t> oscillatorsOption(const std::optional<std::string>& value)
{
    if (const auto pair = numberPair(value, minOscillators, maxOscillators)) return *pair;
    throw BadOption{trArgs("--oscillators: expected NA,NB, each a whole number %1, ",
                           {span(minOscillators, maxOscillators)}) +
                    got(value)};
}

// What the reading keeps besides the options: the values whose ranges depend on other
// options, read once all are known.
struct Reading {
    std::optional<std::optional<std::string>> quanta, excitation;
    std::set<std::string> given;  // the options read so far
};

void readDependentOptions(ProgramOptions& o, const Reading& r)
{
    // The Einstein solid's quanta go up to a thousand; the entropy simulation's fill
    // system 1 at most.
    if (r.quanta && o.simulation == "einstein")
        o.einsteinQuanta = static_cast<std::int16_t>(
            numberOption("--quanta", *r.quanta, minEinsteinQuanta, maxEinsteinQuanta));
    else if (r.quanta)
        o.quanta = static_cast<std::int16_t>(numberOption("--quanta", *r.quanta, minQuanta,
                                                          o.cells1.value_or(Sizes{}.cells1)));
    const int particles = o.particles.value_or(Sizes{}.particles);
    if (r.excitation)
        o.excitation = static_cast<std::int16_t>(numberOption("--excitation", *r.excitation,
                                                              minExcitation(particles), maxExcitation(particles)));
}

// Every option of the program: whether it takes a value, and the simulation it belongs
// to. With --simulation an option of the other simulation is refused; without it every
// option sets its start value for the simulation chosen later from the menu.
enum Belongs : unsigned { entropyOption = 1, boltzmannOption = 2, einsteinOption = 4, allOption = 7 };
struct OptionInfo {
    const char* name;
    bool takesValue;
    Belongs simulations;
};
constexpr OptionInfo optionTable[] = {
    {"--simulation", true, allOption},
    {"--seed", true, allOption},
    {"--speed", true, allOption},
    {"--runs", true, allOption},
    {"--no-color", false, allOption},
    {"--export", true, allOption},
    {"--record", true, allOption},
    {"--decimal-comma", false, allOption},
    {"--screen", true, allOption},
    {"--until", true, allOption},
    {"--language", true, allOption},
    {"--stream", true, allOption},
    {"--shard", true, allOption},
    {"--merge", true, allOption},
    {"--help", false, allOption},
    {"--version", false, allOption},
    {"--cells", true, entropyOption},
    {"--quanta", true, Belongs(entropyOption | einsteinOption)},
    {"--oscillators", true, einsteinOption},
    {"--view", true, entropyOption},
    {"--demon", false, entropyOption},
    {"--stop-at-equilibrium", false, entropyOption},
    {"--excitation", true, boltzmannOption},
    {"--particles", true, boltzmannOption},
    {"--steps", true, allOption},
    {"--mean-start", true, boltzmannOption},
    {"--theory", false, boltzmannOption},
    {"--log-scale", false, boltzmannOption},
    {"--show-levels", false, boltzmannOption},
    {"--legend", false, allOption},
    {"--palette", true, allOption},
};

const OptionInfo* optionInfo(const std::string& name)
{
    for (const OptionInfo& o : optionTable)
        if (name == o.name) return &o;
    return nullptr;
}

bool takesValue(const std::string& name)
{
    const OptionInfo* o = optionInfo(name);
    return o && o->takesValue;
}

// An option given once only: the second time is refused, as it may contradict the first.
void noteGiven(const std::string& name, Reading& reading)
{
    if (!reading.given.insert(name).second) throw BadOption{trArgs("%1: given more than once", {name})};
}

// With --simulation, every option given must belong to it.
void checkSimulationOf(const ProgramOptions& o, const Reading& reading)
{
    if (o.simulation.empty()) return;
    const Belongs chosen = o.simulation == "entropy" ? entropyOption
                           : o.simulation == "boltzmann" ? boltzmannOption
                                                         : einsteinOption;
    for (const OptionInfo& info : optionTable) {
        if ((info.simulations & chosen) != 0 || !reading.given.contains(info.name)) continue;
        if (chosen == entropyOption && info.simulations == boltzmannOption)
            throw BadOption{trArgs("%1: an option of the Boltzmann simulation, not of --simulation entropy", {info.name})};
        if (chosen == boltzmannOption && (info.simulations & entropyOption))
            throw BadOption{trArgs("%1: an option of the entropy simulation, not of --simulation boltzmann", {info.name})};
        throw BadOption{trArgs("%1: not an option of --simulation %2", {info.name, o.simulation})};
    }
}

// Reads one option; returns false for --help or --version, which end the reading.
bool readOption(const std::string& name, const std::optional<std::string>& value, ParsedCommandLine& parsed,
                Reading& reading)
{
    ProgramOptions& o = parsed.options;
    if (name == "--help" || name == "--version") {
        if (value) throw BadOption{trArgs("%1: takes no value, got '%2'", {name, *value})};
        parsed.action = name == "--help" ? ParsedCommandLine::help : ParsedCommandLine::version;
        return false;
    }
    if (name == "--simulation") {
        o.simulation = simulationOption(value);
    } else if (name == "--seed") {
        o.seed = static_cast<std::uint32_t>(numberOption(name, value, 0, 4294967295LL));
    } else if (name == "--speed") {
        o.speed = static_cast<std::int16_t>(numberOption(name, value, minSpeed, maxSpeed));
    } else if (name == "--runs") {
        // Above maxRuns only in shards, checked once all options are read.
        o.runs = static_cast<std::int32_t>(numberOption(name, value, minRuns, maxShardedRuns));
    } else if (name == "--stream") {
        o.stream = static_cast<std::uint32_t>(numberOption(name, value, 0, maxRuns - 1));
    } else if (name == "--shard") {
        o.shard = shardOption(value);
    } else if (name == "--merge") {
        if (!value || value->empty() || looksLikeOption(*value))
            throw BadOption{tr("--merge: expected the folder to write and the shards' folders, ") + got(value)};
        o.mergeInto = *value;
    } else if (name == "--excitation") {
        // Its range follows the particles, which may come later.
        reading.excitation = value;
    } else if (name == "--cells") {
        const auto [n1, n2] = cellsOption(value);
        o.cells1 = n1;
        o.cells2 = n2;
    } else if (name == "--quanta") {
        reading.quanta = value;
    } else if (name == "--oscillators") {
        const auto [a, b] = oscillatorsOption(value);
        o.oscillatorsA = a;
        o.oscillatorsB = b;
    } else if (name == "--particles") {
        o.particles = static_cast<std::int16_t>(numberOption(name, value, minParticles, maxParticles));
    } else if (name == "--steps") {
        o.steps = static_cast<std::int32_t>(numberOption(name, value, minSteps, maxSteps));
    } else if (name == "--mean-start") {
        o.meanStart = static_cast<std::int32_t>(numberOption(name, value, 0, maxSteps));
    } else if (name == "--view") {
        if (value != "split" && value != "time") throw BadOption{tr("--view: expected 'split' or 'time', ") + got(value)};
        o.splitView = value == "split";
    } else if (name == "--export") {
        if (!value || value->empty()) throw BadOption{tr("--export: expected a folder, ") + got(value)};
        // "--export --demon" is a forgotten folder, not a folder named "--demon".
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
        if (value != "safe" && value != "original")
            throw BadOption{tr("--palette: expected 'safe' or 'original', ") + got(value)};
        o.safePalette = value == "safe";
    } else if (name == "--language") {
        if (value != "de" && value != "en") throw BadOption{tr("--language: expected 'de' or 'en', ") + got(value)};
        o.language = *value;
    } else {
        bool* flag = name == "--demon"                 ? &o.demon
                     : name == "--stop-at-equilibrium" ? &o.stopAtEquilibrium
                     : name == "--no-color"            ? &o.noColor
                     : name == "--legend"              ? &o.legend
                     : name == "--show-levels"         ? &o.showLevels
                     : name == "--theory"              ? &o.theory
                     : name == "--log-scale"           ? &o.logScale
                     : name == "--decimal-comma"       ? &o.decimalComma
                                                       : nullptr;
        if (!flag) throw BadOption{trArgs("unrecognized option '%1'", {name})};
        if (value) throw BadOption{trArgs("%1: takes no value, got '%2'", {name, *value})};
        *flag = true;
    }
    return true;
}

// The toolkit's own options, which it reads from the same arguments; each with one dash
// or two, and those that take a value with it after "=" or as the next argument.
struct ToolkitOption {
    const char* name;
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
    std::string name = arg.substr(arg[1] == '-' ? 2 : 1);
    const std::size_t eq = name.find('=');
    const bool valueAttached = eq != std::string::npos;
    if (valueAttached) name.erase(eq);
    for (const ToolkitOption& o : toolkitOptions) {
        if (name != o.name) continue;
        if (!o.takesValue || valueAttached) return valueAttached == o.takesValue ? 1 : 0;
        if (i + 1 >= args.size()) throw BadOption{trArgs("%1: expected a value, got nothing", {arg})};
        return 2;
    }
    return 0;
}

}  // namespace

bool isToolkitOption(const std::string& arg)
{
    try {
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
    Reading reading;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const std::size_t n = toolkitArguments(args, i)) {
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
            parsed.action = ParsedCommandLine::help;
            return;
        }
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            if (arg.size() > 1 && arg[0] == '-') throw BadOption{trArgs("unrecognized option '%1'", {arg})};
            throw BadOption{trArgs("unexpected argument '%1'", {arg})};
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        } else if (takesValue(name) && i + 1 < args.size()) {
            value = args[++i];
        }
        if (optionInfo(name)) noteGiven(name, reading);
        if (!readOption(name, value, parsed, reading)) return;
        // The shards' folders follow the merge's own.
        if (name == "--merge")
            while (i + 1 < args.size() && !looksLikeOption(args[i + 1])) parsed.options.mergeFrom.push_back(args[++i]);
    }

    ProgramOptions& o = parsed.options;
    checkSimulationOf(o, reading);
    readDependentOptions(o, reading);
    if (o.exportDir && o.simulation.empty())
        throw BadOption{trArgs("--export: needs --simulation %1", {simulationNames("|")})};
    if (o.until && !o.exportDir) throw BadOption{tr("--until: needs --export")};
    if (o.recordFile && !o.exportDir) throw BadOption{tr("--record: needs --export")};
    if (o.mergeInto) {
        if (o.mergeFrom.empty()) throw BadOption{tr("--merge: expected the shards' folders after the folder to write")};
        ProgramOptions alone;
        alone.mergeInto = o.mergeInto;
        alone.mergeFrom = o.mergeFrom;
        alone.language = o.language;
        if (!(o == alone)) throw BadOption{tr("--merge: takes its options from the shards; give no others")};
        return;
    }
    const int runs = o.runs.value_or(1);
    if (runs > maxRuns && !o.shard && !ofShards)
        throw BadOption{trArgs("--runs: above %1 only with --shard", {std::to_string(maxRuns)})};
    if (o.stream && runs > 1) throw BadOption{tr("--stream: makes one run of an ensemble alone; give no --runs above 1")};
    if (o.shard) {
        if (!o.exportDir) throw BadOption{tr("--shard: needs --export")};
        if (!o.seed) throw BadOption{tr("--shard: needs --seed, the same for every shard")};
        if (o.recordFile) throw BadOption{tr("--shard: cannot go with --record")};
        if (runs < 2) throw BadOption{tr("--shard: needs --runs N above 1")};
        if (o.shard->count > runs) throw BadOption{trArgs("--shard: at most %1 slices of %1 runs", {std::to_string(runs)})};
        const int fewest = (runs + maxRuns - 1) / maxRuns;
        if (o.shard->count < fewest)
            throw BadOption{trArgs("--shard: at most %1 runs a slice, so at least %2 slices of %3 runs",
                                   {std::to_string(maxRuns), std::to_string(fewest), std::to_string(runs)})};
    }
    if (o.decimalComma && !o.exportDir) throw BadOption{tr("--decimal-comma: needs --export")};
    if (o.exportDir && !o.screen) o.screen = ScreenSize{};
}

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

std::string helpText()
{
    return trArgs("Usage: %1 [OPTION]...\n", {programName}) +
           trArgs("The simulations of entropy, of the Boltzmann distribution and of the Einstein\n"
                  "solid, for physics courses. Without options the program opens with its \"Select\"\n"
                  "menu. Every option may also be written --name=value.\n"
                  "\n"
                  "  --simulation entropy|boltzmann|einstein\n"
                  "                         open that simulation at once, without the \"Select\" menu\n"
                  "  --seed N               seed the random source with N (0..4294967295) in place\n"
                  "                         of the clock: the same seed and options give the same\n"
                  "                         run\n"
                  "  --speed N              relative speed %1, as set by \"Motion\" (default 100)\n"
                  "  --excitation N         particles in the 1st excited level, a quarter of the\n"
                  "                         particles (rounded up) to all: %2 for 80, as set by\n"
                  "                         \"Select exitation\" (default 40, or the nearest)\n"
                  "  --cells N1,N2          cells of system 1 and of system 2, each %3, as\n"
                  "                         set by \"Sizes...\" (entropy simulation; default 20,60)\n"
                  "  --quanta Q             quanta, all in system 1 at the start, 1..N1 (entropy\n"
                  "                         simulation; default 20, or N1 if that is fewer); with\n"
                  "                         --simulation einstein the solids' quanta, all in A at\n"
                  "                         the start, %7 (default 100)\n"
                  "  --particles N          particles %4, as set by \"Sizes...\"\n"
                  "                         (Boltzmann simulation; default 80)\n"
                  "  --oscillators NA,NB    oscillators of solids A and B, each %6, as set by\n"
                  "                         \"Sizes...\" (Einstein solid; default 300,200)\n"
                  "  --steps N              end the run after N steps, rounded to whole periods,\n"
                  "                         1..2000000000, as set by \"Sizes...\" (default: long\n"
                  "                         enough to settle; 200000 and 5000 for the default\n"
                  "                         sizes)\n"
                  "  --mean-start T         the Boltzmann mean from step T on, 0..2000000000, as\n"
                  "                         set by \"Sizes...\" (default: once the levels have\n"
                  "                         settled, 500 for 80 particles)\n"
                  "  --view time|split      the entropy graph: the time curves (default) or the\n"
                  "                         split distribution beside its probabilities\n"
                  "  --theory               the predicted occupation beside the mean (Boltzmann)\n"
                  "  --log-scale            a logarithmic count axis (Boltzmann simulation)\n"
                  "  --runs N               make N runs at once, %5, as set by \"Ensemble...\"\n"
                  "                         (default 1): run i draws from stream i of the seed,\n"
                  "                         and the graphs and data.csv show the means over the\n"
                  "                         runs\n"
                  "  --stream I             with --seed: make run I (0..9999) of an ensemble alone\n"
                  "  --shard I/K            with --export, --seed and --runs N: make the I-th of K\n"
                  "                         slices of the N runs and add shard.txt for --merge;\n"
                  "                         N up to 1000000, a slice at most 10000 runs\n"
                  "  --merge OUT DIR...     write into OUT the export of the whole ensemble whose\n"
                  "                         shards were exported into the folders DIR...\n"
                  "  --demon                the demon on (entropy simulation)\n"
                  "  --stop-at-equilibrium  pause at the equilibrium split (entropy simulation)\n"
                  "  --no-color             draw without colours\n"
                  "  --legend               name the curves in the time view; without colours\n"
                  "                         they are dashed or dotted (default on screens\n"
                  "                         above 1024x768)\n"
                  "  --palette safe         colours that colour-blind viewers tell apart\n"
                  "                         (--palette original, the default: the usual ones)\n"
                  "  --show-levels          show the energy levels (Boltzmann simulation)\n"
                  "  --export DIR           with --simulation: run to the time limit without a\n"
                  "                         window and write graphics.png, results.png,\n"
                  "                         system.png, data.csv and theory.csv into DIR, which\n"
                  "                         is made, with its parents, if missing\n"
                  "  --record FILE          with --export: also record the run as an animation\n"
                  "                         into FILE, an animated GIF or an MP4 video by its\n"
                  "                         extension\n"
                  "  --decimal-comma        with --export: data.csv and theory.csv for\n"
                  "                         spreadsheets set to a decimal comma: semicolons\n"
                  "                         between the fields, decimal commas, the units in the\n"
                  "                         header, and the entropy data from t = 0\n"
                  "  --screen WxH           the screen size the windows are laid out for,\n"
                  "                         640..7680 x 480..4320 (default: the screen's own\n"
                  "                         size; 1024x768 for --export)\n"
                  "  --until STEPS          with --export: stop the run once STEPS model steps\n"
                  "                         are made, or at the time limit if that comes first;\n"
                  "                         0 gives the pictures at reset\n"
                  "  --language de|en       the language of the texts, in place of the locale's\n"
                  "  -h, --help             show this help and exit\n"
                  "  --version              show the version and exit\n"
                  "\n"
                  "The toolkit's standard options are taken as well, among them -display NAME,\n"
                  "-platform NAME[:OPTIONS], -style NAME and -geometry WxH+X+Y.\n"
                  "\n"
                  "data.csv has one row per period. Entropy: t,E1,E2,S1,S2,S,T1,T2,equilibrium\n"
                  "(T empty where the panel shows \"not def.\"; equilibrium 1 where the run would\n"
                  "pause); t in steps, E in quanta, S in bit, T in the model's units.\n"
                  "Boltzmann: t,n0..n10,mean0..mean10,A,slope,T (the mean and the fit every 100\n"
                  "steps from t = 600 on, empty otherwise). Einstein solid: t,qA,qB,SA,SB,S,TA,TB\n"
                  "(q in quanta, S in bit, T in units of the quantum's energy over k).\n"
                  "With --runs N above 1 each quantity has a column of its mean over the runs\n"
                  "(_mean) and one of their standard deviation (_sd, divided by N). Entropy:\n"
                  "t,E1..T2 means and deviations,equilibrium (of run 0),split0..splitQ (the runs\n"
                  "with k quanta in system 2); the temperatures over the runs that have one.\n"
                  "Boltzmann: t,n0..n10 means and deviations,mean0..mean10,A,slope,T, the mean\n"
                  "since t = 500 and its fit taken over all runs together.\n"
                  "theory.csv: entropy and Einstein solid k,periods,fraction,probability (the\n"
                  "periods spent with k quanta in system 2 or solid B, or with --runs N above 1\n"
                  "k,runs,fraction,probability, the runs with k quanta at the end; and the\n"
                  "probability of k from counting arrangements); Boltzmann level,mean,predicted\n"
                  "(the mean occupation at the end, over all runs, and the expected one).\n"
                  "\n"
                  "Exit status: 0 if all went well; 1 if there is no display to open the windows\n"
                  "on, or if the export's files or the recording could not be written; 2 for bad\n"
                  "options.\n"
                  "\n",
                  {span(minSpeed, maxSpeed), span(minExcitation(80), maxExcitation(80)), span(minCells, maxCells), span(minParticles, maxParticles), span(minRuns, maxRuns),
                   span(minOscillators, maxOscillators), span(minEinsteinQuanta, maxEinsteinQuanta)}) +
           trArgs("The teachers' guide: %1\n", {installedGuideText()});
}


CPStartup startupFromCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The help and the messages already speak the language asked for, wherever
    // --language stands; a bad value is refused by the parser.
    for (std::size_t i = 0; i < args.size(); ++i) {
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
    case ParsedCommandLine::failed:
    case ParsedCommandLine::run:
        break;
    }
    if (!parsed.error.empty()) {
        err << programName << ": " << parsed.error << trArgs("\nTry '%1 --help'.\n", {programName});
        return {.run = false, .exitCode = 2};
    }
    setProgramArguments(args);
    // A merge is the export of the ensemble the shards were made from.
    if (parsed.options.mergeInto) {
        Result<MergedShards> merged = mergeShards(parsed.options.mergeFrom);
        if (!merged) {
            err << programName << ": --merge: " << merged.error() << "\n";
            return {.run = false, .exitCode = 1};
        }
        std::vector<std::string> arguments = merged->arguments;
        arguments.insert(arguments.end(), {"--export", *parsed.options.mergeInto});
        const ParsedCommandLine whole = parseWith(arguments, true);
        if (whole.action != ParsedCommandLine::run || !whole.options.runs) {
            err << programName << ": --merge: " << tr("the shards' options are not those of an ensemble export") << "\n";
            return {.run = false, .exitCode = 1};
        }
        if (whole.options.language) setLanguage(*whole.options.language);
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
