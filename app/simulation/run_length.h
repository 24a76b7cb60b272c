#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The rules of a run's length that the simulations share. A period carries more steps
// where a run would otherwise take longer than `mostPeriods` periods, a minute at speed
// 100; a run ends on a whole period.
constexpr double mostPeriods = 6000.0;

inline int atLeastOne(double x) { return std::max(1, static_cast<int>(std::lround(x))); }

// `limit` rounded to a whole number of periods of `steps`, at least one period.
inline std::int32_t wholePeriods(double limit, int steps)
{
    return static_cast<std::int32_t>(atLeastOne(limit / steps)) * steps;
}
