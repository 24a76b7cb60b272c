/*
 * Derives a run's time scale from its particle count and keeps chosen values in range. The default
 * count uses fixed figures; other counts take their length and mean start from the mixing time,
 * which grows with the cube of the count. A chosen length or start replaces the derived one.
 */
#include "boltzmann/sizes.h"

#include "app/simulation/run_length.h"
#include "app/simulation/simulation_options.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double defaultParticles = 80.0;
constexpr int defaultBoltzSteps = 1;
constexpr double defaultBoltzLimit = 5000.0;
constexpr double defaultMeanStart = 500.0;

// Compares the particles alone, so choosing a length or a mean start keeps the default period of
// one step.
bool defaultBoltzSizes(const BoltzmannSizes& s) { return s.particles == BoltzmannSizes{}.particles; }

double boltzSizesLimit(const BoltzmannSizes& s)
{
    if (defaultBoltzSizes(s)) return defaultBoltzLimit;
    // The mean from two mixing times on, over one more: from one on, its sums still
    // lean 4.6 standard errors of 10000 runs towards the start at 40 particles.
    return 3 * boltzMixingTime(s);
}

}  // namespace

// Adding 3 before the integer division rounds up: 80 gives 20, 81 gives 21.
int minExcitation(int particles) { return (particles + 3) / 4; }
int maxExcitation(int particles) { return particles; }

BoltzmannSizes clampedSizes(BoltzmannSizes s)
{
    s.particles = static_cast<std::int16_t>(std::clamp<int>(s.particles, minParticles, maxParticles));
    if (s.steps) s.steps = std::clamp(*s.steps, minSteps, maxSteps);
    if (s.meanStart) s.meanStart = std::clamp(*s.meanStart, 0, maxSteps);
    return s;
}

std::int16_t clampedExcitation(int excitation, int particles)
{
    return static_cast<std::int16_t>(std::clamp(excitation, minExcitation(particles), maxExcitation(particles)));
}

double boltzMixingTime(const BoltzmannSizes& s)
{
    const double n = s.particles;
    return 8 * n * n * n / (std::numbers::pi * std::numbers::pi);
}

int boltzStepsPerPeriod(const BoltzmannSizes& s)
{
    if (defaultBoltzSizes(s)) return defaultBoltzSteps;
    const int perParticle = atLeastOne(defaultBoltzSteps * s.particles / defaultParticles);
    // For 40 particles the share per particle gives 1, but three mixing times are about 155629
    // steps, so the cap on periods raises this to about 26.
    return std::max(perParticle, atLeastOne(boltzSizesLimit(s) / mostPeriods));
}

std::int32_t boltzTimeLimit(const BoltzmannSizes& s)
{
    return wholePeriods(s.steps ? double(*s.steps) : boltzSizesLimit(s), boltzStepsPerPeriod(s));
}

std::int32_t boltzMeanStart(const BoltzmannSizes& s)
{
    if (s.meanStart) return *s.meanStart;
    if (defaultBoltzSizes(s)) return static_cast<std::int32_t>(defaultMeanStart);
    return static_cast<std::int32_t>(std::lround(2 * boltzMixingTime(s)));
}
