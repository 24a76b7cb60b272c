#include "entropy/sizes.h"

#include "app/simulation/run_length.h"
#include "app/simulation/simulation_options.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double defaultCells = 80.0;
constexpr int defaultKelvoSteps = 100;
constexpr double defaultKelvoLimit = 200000.0;

bool defaultKelvoSizes(const EntropySizes& s)
{
    const EntropySizes d;
    return s.cells1 == d.cells1 && s.cells2 == d.cells2 && s.quanta == d.quanta;
}

// The run's length that the sizes give, before it is rounded to whole periods.
double kelvoSizesLimit(const EntropySizes& s)
{
    if (defaultKelvoSizes(s)) return defaultKelvoLimit;
    // Six spreading times leave at most 0.5 % of the way to balance (a system of two
    // cells at the far end of the row is the slowest); small rows keep the time of the
    // rule before, which grew with the square of the cells, so that a run can be watched.
    const double scale = totalCells(s) / defaultCells;
    return std::max(defaultKelvoLimit * scale * scale, 6 * kelvoSpreadingTime(s));
}

}  // namespace

EntropySizes clampedSizes(EntropySizes s)
{
    s.cells1 = static_cast<std::int16_t>(std::clamp<int>(s.cells1, minCells, maxCells));
    s.cells2 = static_cast<std::int16_t>(std::clamp<int>(s.cells2, minCells, maxCells));
    s.quanta = static_cast<std::int16_t>(std::clamp<int>(s.quanta, minQuanta, s.cells1));
    if (s.steps) s.steps = std::clamp(*s.steps, minSteps, maxSteps);
    return s;
}

int totalCells(const EntropySizes& s) { return s.cells1 + s.cells2; }

double kelvoSpreadingTime(const EntropySizes& s)
{
    const double n = totalCells(s);
    return 2 * n * n * n / (std::numbers::pi * std::numbers::pi);
}

int kelvoStepsPerPeriod(const EntropySizes& s)
{
    if (defaultKelvoSizes(s)) return defaultKelvoSteps;
    const int perCell = atLeastOne(defaultKelvoSteps * totalCells(s) / defaultCells);
    return std::max(perCell, atLeastOne(kelvoSizesLimit(s) / mostPeriods));
}

std::int32_t kelvoTimeLimit(const EntropySizes& s)
{
    return wholePeriods(s.steps ? double(*s.steps) : kelvoSizesLimit(s), kelvoStepsPerPeriod(s));
}
