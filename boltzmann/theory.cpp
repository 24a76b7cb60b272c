#include "boltzmann/theory.h"

#include <vector>

namespace {

// Coefficients 0..n of the generating function (1 - x)^-inner (1 - x/2)^-ends: the
// weighted distributions of m quanta over `inner` inner and `ends` end particles, each
// quantum of an end particle counting half. The largest, 400 quanta on 398 inner
// particles, is about 10^239, well inside double range.
std::vector<double> weightedCounts(int inner, int ends, int n)
{
    std::vector<double> c(std::size_t(n + 1), 0.0);
    // C(m + inner - 1, inner - 1): m quanta over the inner particles alone.
    c[0] = 1.0;
    for (int m = 1; m <= n; ++m) c[std::size_t(m)] = inner == 0 ? 0.0 : c[std::size_t(m - 1)] * (m + inner - 1) / m;
    // Each end particle: c(m) += c(m - 1) / 2, a convolution with 1, 1/2, 1/4, ...
    for (int e = 0; e < ends; ++e)
        for (int m = 1; m <= n; ++m) c[std::size_t(m)] += c[std::size_t(m - 1)] / 2;
    return c;
}

}  // namespace

double expectedOccupation(int particles, int quanta, int level)
{
    if (level < 0 || level > quanta || particles < 2) return 0.0;
    const int inner = particles - 2;
    const int rest = quanta - level;
    const double all = weightedCounts(inner, 2, quanta)[std::size_t(quanta)];
    // An inner particle at `level`: the other quanta over the rest of the row.
    const double atInner = inner > 0 ? weightedCounts(inner - 1, 2, rest)[std::size_t(rest)] : 0.0;
    // An end particle at `level`: its quanta count 2^-level, the rest over the others.
    double atEnd = weightedCounts(inner, 1, rest)[std::size_t(rest)];
    for (int L = 0; L < level; ++L) atEnd /= 2;
    return (inner * atInner + 2 * atEnd) / all;
}
