#include "app/simulation/sizes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double defaultCells = 80.0;
constexpr double defaultParticles = 80.0;
constexpr int defaultKelvoSteps = 100;
constexpr double defaultKelvoLimit = 200000.0;
constexpr int defaultBoltzSteps = 1;
constexpr double defaultBoltzLimit = 5000.0;
constexpr double defaultMeanStart = 500.0;
// A period carries more steps where a run would otherwise take longer than this many
// periods, a minute at speed 100.
constexpr double mostPeriods = 6000.0;

int atLeastOne(double x) { return std::max(1, static_cast<int>(std::lround(x))); }

// `limit` rounded to a whole number of periods of `steps`, at least one period.
std::int32_t wholePeriods(double limit, int steps)
{
    return static_cast<std::int32_t>(atLeastOne(limit / steps)) * steps;
}

bool defaultKelvoSizes(const Sizes& s) { return s.cells1 == 20 && s.cells2 == 60 && s.quanta == 20; }
bool defaultBoltzSizes(const Sizes& s) { return s.particles == 80; }

// The run's length that the sizes give, before it is rounded to whole periods.
double kelvoSizesLimit(const Sizes& s)
{
    if (defaultKelvoSizes(s)) return defaultKelvoLimit;
    // Six spreading times leave at most 0.5 % of the way to balance (a system of two
    // cells at the far end of the row is the slowest); small rows keep the time of the
    // rule before, which grew with the square of the cells, so that a run can be watched.
    const double scale = totalCells(s) / defaultCells;
    return std::max(defaultKelvoLimit * scale * scale, 6 * kelvoSpreadingTime(s));
}

double boltzSizesLimit(const Sizes& s)
{
    if (defaultBoltzSizes(s)) return defaultBoltzLimit;
    // The mean from two mixing times on, over one more: from one on, its sums still
    // lean 4.6 standard errors of 10000 runs towards the start at 40 particles.
    return 3 * boltzMixingTime(s);
}

}  // namespace

int minExcitation(int particles) { return (particles + 3) / 4; }
int maxExcitation(int particles) { return particles; }

Sizes clampedSizes(Sizes s)
{
    s.cells1 = static_cast<std::int16_t>(std::clamp<int>(s.cells1, minCells, maxCells));
    s.cells2 = static_cast<std::int16_t>(std::clamp<int>(s.cells2, minCells, maxCells));
    s.quanta = static_cast<std::int16_t>(std::clamp<int>(s.quanta, minQuanta, s.cells1));
    s.particles = static_cast<std::int16_t>(std::clamp<int>(s.particles, minParticles, maxParticles));
    s.oscillatorsA = static_cast<std::int16_t>(std::clamp<int>(s.oscillatorsA, minOscillators, maxOscillators));
    s.oscillatorsB = static_cast<std::int16_t>(std::clamp<int>(s.oscillatorsB, minOscillators, maxOscillators));
    s.einsteinQuanta = static_cast<std::int16_t>(std::clamp<int>(s.einsteinQuanta, minEinsteinQuanta, maxEinsteinQuanta));
    if (s.steps) s.steps = std::clamp(*s.steps, minSteps, maxSteps);
    if (s.meanStart) s.meanStart = std::clamp(*s.meanStart, 0, maxSteps);
    return s;
}

std::int16_t clampedExcitation(int excitation, int particles)
{
    return static_cast<std::int16_t>(std::clamp(excitation, minExcitation(particles), maxExcitation(particles)));
}

int totalCells(const Sizes& s) { return s.cells1 + s.cells2; }

double kelvoSpreadingTime(const Sizes& s)
{
    const double n = totalCells(s);
    return 2 * n * n * n / (std::numbers::pi * std::numbers::pi);
}

double boltzMixingTime(const Sizes& s)
{
    const double n = s.particles;
    return 8 * n * n * n / (std::numbers::pi * std::numbers::pi);
}

int kelvoStepsPerPeriod(const Sizes& s)
{
    if (defaultKelvoSizes(s)) return defaultKelvoSteps;
    const int perCell = atLeastOne(defaultKelvoSteps * totalCells(s) / defaultCells);
    return std::max(perCell, atLeastOne(kelvoSizesLimit(s) / mostPeriods));
}

std::int32_t kelvoTimeLimit(const Sizes& s)
{
    return wholePeriods(s.steps ? double(*s.steps) : kelvoSizesLimit(s), kelvoStepsPerPeriod(s));
}

int boltzStepsPerPeriod(const Sizes& s)
{
    if (defaultBoltzSizes(s)) return defaultBoltzSteps;
    const int perParticle = atLeastOne(defaultBoltzSteps * s.particles / defaultParticles);
    return std::max(perParticle, atLeastOne(boltzSizesLimit(s) / mostPeriods));
}

std::int32_t boltzTimeLimit(const Sizes& s)
{
    return wholePeriods(s.steps ? double(*s.steps) : boltzSizesLimit(s), boltzStepsPerPeriod(s));
}

std::int32_t boltzMeanStart(const Sizes& s)
{
    if (s.meanStart) return *s.meanStart;
    if (defaultBoltzSizes(s)) return static_cast<std::int32_t>(defaultMeanStart);
    return static_cast<std::int32_t>(std::lround(2 * boltzMixingTime(s)));
}
