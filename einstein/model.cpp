/*
 * Computes the statistics of the two solids from their sizes: multiplicities, entropies,
 * temperatures, split probabilities and the length of a run, and sets a model to its start.
 * Everything rests on lnMultiplicity, whose logarithms stay small where the counts themselves
 * would overflow a double.
 */
#include "einstein/einstein.h"
#include "einstein/settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double ln2 = 0.69314718055994530942;
constexpr int periodsPerRun = 2000;

}  // namespace

void resetEinsteinModel(EinsteinModel& m, const EinsteinSizes& s)
{
    m.sizes = s;
    m.quanta.assign(std::size_t(s.oscillatorsA + s.oscillatorsB), 0);
    // The remainder goes one by one to the first oscillators: 10 quanta on 3 oscillators give 4,
    // 3, 3.
    for (int i = 0; i < s.oscillatorsA; ++i)
        m.quanta[std::size_t(i)] =
            static_cast<std::int16_t>(s.quanta / s.oscillatorsA + (i < s.quanta % s.oscillatorsA));
    m.quantaB = 0;
}

double lnMultiplicity(int oscillators, int quanta)
{
    // lgamma(n) is ln (n - 1)!, so 3 oscillators with 2 quanta give ln(4! / (2! 2!)) = ln 6. Needs
    // at least one oscillator.
    return std::lgamma(double(quanta + oscillators)) - std::lgamma(double(quanta + 1)) -
           std::lgamma(double(oscillators));
}

std::optional<double> einsteinTemperature(int oscillators, int quanta)
{
    // Taken first, as the slope below would ask for the multiplicity of -1 quanta.
    if (quanta == 0) return 0.0;
    const double slope = lnMultiplicity(oscillators, quanta + 1) - lnMultiplicity(oscillators, quanta - 1);
    if (slope <= 0) return std::nullopt;
    return 2.0 / slope;
}

EinsteinSplit einsteinSplit(const EinsteinSizes& s, int quantaB)
{
    const int quantaA = s.quanta - quantaB;
    EinsteinSplit q;
    q.SA = lnMultiplicity(s.oscillatorsA, quantaA) / ln2;
    q.SB = lnMultiplicity(s.oscillatorsB, quantaB) / ln2;
    q.S = q.SA + q.SB;
    q.TA = einsteinTemperature(s.oscillatorsA, quantaA);
    q.TB = einsteinTemperature(s.oscillatorsB, quantaB);
    return q;
}

std::vector<double> einsteinSplitProbabilities(const EinsteinSizes& s)
{
    const int q = s.quanta;
    const double all = lnMultiplicity(s.oscillatorsA + s.oscillatorsB, q);
    std::vector<double> p;
    // The logarithms are combined before exp, so only the final ratio, at most 1, leaves the log
    // scale.
    for (int k = 0; k <= q; ++k)
        p.push_back(std::exp(lnMultiplicity(s.oscillatorsA, q - k) + lnMultiplicity(s.oscillatorsB, k) - all));
    return p;
}

int mostProbableEinsteinSplit(const EinsteinSizes& s)
{
    const std::vector<double> p = einsteinSplitProbabilities(s);
    // Ties of the exact count come out equal only to rounding: a relative margin decides.
    int best = 0;
    for (int k = 1; k < int(p.size()); ++k)
        if (p[std::size_t(k)] > p[std::size_t(best)] * (1 + 1e-12)) best = k;
    return best;
}

int einsteinStepsPerPeriod(const EinsteinSizes& s)
{
    // Sizes 3, 3 and 6 give 12 / 20 = 0, which the lower bound lifts to 1.
    return std::max(1, (s.oscillatorsA + s.oscillatorsB + s.quanta) / 20);
}

std::int32_t einsteinTimeLimit(const EinsteinSizes& s)
{
    // A given number of steps is cut to whole periods: 1000 steps at 30 a period make 33 periods,
    // so 990.
    const std::int32_t periods = s.steps ? std::max<std::int32_t>(1, *s.steps / einsteinStepsPerPeriod(s)) : periodsPerRun;
    return periods * einsteinStepsPerPeriod(s);
}

double shownEntropy(double bits) { return einsteinSettings().entropyInK ? bits * ln2 : bits; }
