#pragma once

#include <cmath>
#include <optional>
#include <span>

// Mean and standard deviation over the runs of an ensemble. The deviation is that of
// the runs themselves (divided by their number), the spread the bands show.
struct MeanSd {
    double mean = 0;
    double sd = 0;
    long count = 0;  // runs that had a value
};

// The moments of a quantity that depends only on an integer state k, from the number
// of runs in each state: counts[k] runs have the value f(k), or none when f gives none.
template <class F>
MeanSd momentsOfCounts(std::span<const long> counts, F f)
{
    MeanSd m;
    double sum = 0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] == 0) continue;
        const std::optional<double> v = f(static_cast<int>(k));
        if (!v) continue;
        m.count += counts[k];
        sum += double(counts[k]) * *v;
    }
    if (m.count == 0) return m;
    m.mean = sum / double(m.count);
    double squares = 0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] == 0) continue;
        if (const std::optional<double> v = f(static_cast<int>(k))) {
            const double d = *v - m.mean;
            squares += double(counts[k]) * d * d;
        }
    }
    m.sd = std::sqrt(squares / double(m.count));
    return m;
}
