#include "app/options.h"
#include "app/simulation/ensemble.h"
#include "app/simulation/run.h"
#include "app/simulation/sizes.h"
#include "fuzz_input.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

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
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += char(data[i]);
    }
    const ParsedCommandLine parsed = parseCommandLine(args);
    const ParsedCommandLine again = parseCommandLine(args);
    if (!(again.options == parsed.options) || again.error != parsed.error || again.action != parsed.action)
        fuzzFailure("the same line read two ways");
    if ((parsed.action == ParsedCommandLine::failed) != !parsed.error.empty())
        fuzzFailure("a refusal without a reason, or a reason without a refusal: " + parsed.error);
    if (parsed.action != ParsedCommandLine::run) return 0;

    const ProgramOptions& o = parsed.options;
    inRange("--speed", o.speed, minSpeed, maxSpeed);
    inRange("--runs", o.runs, minRuns, maxRuns);
    inRange("--cells N1", o.cells1, minCells, maxCells);
    inRange("--cells N2", o.cells2, minCells, maxCells);
    inRange("--quanta", o.quanta, minQuanta, o.cells1.value_or(Sizes{}.cells1));
    inRange("--particles", o.particles, minParticles, maxParticles);
    const int particles = o.particles.value_or(Sizes{}.particles);
    inRange("--excitation", o.excitation, minExcitation(particles), maxExcitation(particles));
    if (o.screen) {
        inRange("--screen width", std::optional<int>(o.screen->width), 640, 7680);
        inRange("--screen height", std::optional<int>(o.screen->height), 480, 4320);
    }
    inRange("--until", o.until, 0, 2147483647LL);
    if (o.simulation == "entropy" && (o.particles || o.excitation || o.theory || o.logScale || o.showLevels))
        fuzzFailure("an option of the Boltzmann simulation taken with --simulation entropy");
    if (o.simulation == "boltzmann" && (o.cells1 || o.quanta || o.splitView || o.demon || o.stopAtEquilibrium))
        fuzzFailure("an option of the entropy simulation taken with --simulation boltzmann");
    if ((o.until || o.recordFile || o.decimalComma) && !o.exportDir && !o.mergeInto)
        fuzzFailure("an option that needs --export taken without it");
    return 0;
}
