#include "app/simulation/sizes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double defaultCells = 80.0;
constexpr double defaultParticles = 80.0;
constexpr int defaultKelvoSteps = 100;
constexpr double defaultKelvoLimit = 200000.0;
constexpr double defaultBoltzLimit = 5000.0;
constexpr double defaultMeanStart = 500.0;

int atLeastOne(double x) { return std::max(1, static_cast<int>(std::lround(x))); }

// `limit` rounded to a whole number of periods of `steps`, at least one period.
std::int32_t wholePeriods(double limit, int steps)
{
    return static_cast<std::int32_t>(atLeastOne(limit / steps)) * steps;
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
    return s;
}

std::int16_t clampedExcitation(int excitation, int particles)
{
    return static_cast<std::int16_t>(std::clamp(excitation, minExcitation(particles), maxExcitation(particles)));
}

int totalCells(const Sizes& s) { return s.cells1 + s.cells2; }

int kelvoStepsPerPeriod(const Sizes& s) { return atLeastOne(defaultKelvoSteps * totalCells(s) / defaultCells); }

std::int32_t kelvoTimeLimit(const Sizes& s)
{
    const double scale = totalCells(s) / defaultCells;
    return wholePeriods(defaultKelvoLimit * scale * scale, kelvoStepsPerPeriod(s));
}

int boltzStepsPerPeriod(const Sizes& s) { return atLeastOne(s.particles / defaultParticles); }

std::int32_t boltzTimeLimit(const Sizes& s)
{
    const double scale = s.particles / defaultParticles;
    return wholePeriods(defaultBoltzLimit * scale * scale, boltzStepsPerPeriod(s));
}

std::int32_t boltzMeanStart(const Sizes& s)
{
    const double scale = s.particles / defaultParticles;
    return static_cast<std::int32_t>(std::lround(defaultMeanStart * scale * scale));
}
