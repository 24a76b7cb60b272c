/*
 * Splits the input into arguments, parses them twice and checks the outcome. A refused line is
 * checked only for having a reason. For a line that is to run, the options are handed to each
 * simulation's own reader, which fills the settings of one Run, and the ranges are then checked on
 * those settings, so defaults are tested along with given values.
 */
#include "app/options.h"
#include "app/simulation/ensemble.h"
#include "app/simulation/run.h"
#include "app/simulation/simulation.h"
#include "boltzmann/settings.h"
#include "einstein/settings.h"
#include "entropy/settings.h"
#include "fuzz_input.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Both limits are inclusive, and an option that was not given passes.
template <class T>
void inRange(const char* name, const std::optional<T>& v, long long low, long long high)
{
    if (v && (*v < low || *v > high))
        fuzzFailure(std::string(name) + " " + std::to_string(*v) + " taken outside " + std::to_string(low) + ".." +
                    std::to_string(high));
}

}  // namespace

// Any command line (arguments separated by NUL bytes): a line the parser takes gives
// every value within its range and no option of another simulation than the one chosen;
// a line it refuses says why; the same line is read the same way twice.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Starts with one empty argument, so empty input is a line of one empty argument, and "a",
    // NUL, "b" gives two.
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += char(data[i]);
    }
    const ParsedCommandLine parsed = parseCommandLine(args);
    const ParsedCommandLine again = parseCommandLine(args);
    if (!(again.options == parsed.options) || again.error != parsed.error || again.action != parsed.action)
        fuzzFailure("the same line read two ways");
    // Fails when exactly one of the two holds: the action is failed, or there is an error text.
    if ((parsed.action == ParsedCommandLine::failed) != !parsed.error.empty())
        fuzzFailure("a refusal without a reason, or a reason without a refusal: " + parsed.error);
    if (parsed.action != ParsedCommandLine::run) return 0;

    const ProgramOptions& o = parsed.options;
    inRange("--speed", o.speed, minSpeed, maxSpeed);
    inRange("--runs", o.runs, minRuns, maxRuns);
    // Every simulation takes the values the parser let through, within their ranges.
    Run r;
    // Goes through all the simulations, not just the chosen one, since the checks below read the
    // settings of three of them from r.
    for (const Simulation* sim : simulations()) {
        try {
            sim->readOptions(r.settingsOf(*sim), optionValuesFor(o, *sim));
        } catch (const OptionError& e) {
            fuzzFailure("a value taken that its simulation refuses: " + e.message);
        }
    }
    const EntropySizes& e = entropySettings(r).sizes;
    inRange("--cells N1", std::optional<int>(e.cells1), minCells, maxCells);
    inRange("--cells N2", std::optional<int>(e.cells2), minCells, maxCells);
    // The upper limit is the N1 just read, not a constant: with N1 = 50, 51 quanta fail.
    inRange("--quanta", std::optional<int>(e.quanta), minQuanta, e.cells1);
    const BoltzmannSettings& b = boltzmannSettings(r);
    inRange("--particles", std::optional<int>(b.sizes.particles), minParticles, maxParticles);
    // These limits depend on the particle count in the same settings.
    inRange("--excitation", std::optional<int>(b.startNum), minExcitation(b.sizes.particles),
            maxExcitation(b.sizes.particles));
    const EinsteinSizes& q = einsteinSettings(r).sizes;
    inRange("--oscillators NA", std::optional<int>(q.oscillatorsA), minOscillators, maxOscillators);
    inRange("--oscillators NB", std::optional<int>(q.oscillatorsB), minOscillators, maxOscillators);
    inRange("--quanta", std::optional<int>(q.quanta), minEinsteinQuanta, maxEinsteinQuanta);
    if (o.screen) {
        inRange("--screen width", std::optional<int>(o.screen->width), 640, 7680);
        inRange("--screen height", std::optional<int>(o.screen->height), 480, 4320);
    }
    inRange("--until", o.until, 0, 2147483647LL);
    // The check is skipped when no simulation has the chosen name.
    if (const Simulation* chosen = findSimulation(o.simulation))
        for (const auto& [name, value] : o.simulationOptions) {
            bool own = false;
            for (const SimulationOption& option : chosen->options) own = own || name == option.name;
            if (!own) fuzzFailure(name + ": an option of another simulation taken with --simulation " + o.simulation);
        }
    // Either an export folder or a merge target is enough for these three options.
    if ((o.until || o.recordFile || o.decimalComma) && !o.exportDir && !o.mergeInto)
        fuzzFailure("an option that needs --export taken without it");
    return 0;
}
