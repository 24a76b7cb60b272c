/*
 * Turns level sums into mean counts and fits an exponential to them through a least-squares line
 * over their logarithms. One run's truncated means and an ensemble's fractional ones share the
 * same templates. No results are kept here: the caller hands the means to the fit, and the fit to
 * the curve.
 */
#include "boltzmann/fit.h"

#include "boltzmann/boltzmann.h"

#include <cmath>

bool isMeanTimeBoltz(std::int32_t t)
{
    return t > startMeanTime() && t % (100 * boltzStepNum()) == 0;
}

// The period's steps run from t to t + steps - 1; with one step, t = 600 and start 500 this gives
// 100.
std::int32_t meanStepsBoltz(std::int32_t t) { return t + boltzStepNum() - 1 - startMeanTime(); }

void computeMeanBoltz(const std::int64_t totals[levelNum], std::int32_t t, std::int16_t means[levelNum])
{
    const std::int32_t steps = meanStepsBoltz(t);
    for (int L = 0; L <= maxEnergy; ++L)
        means[L] = static_cast<std::int16_t>(totals[L] / steps);
}

namespace {

// The points: the levels before the first whose mean is below one particle. For the
// truncated means of one run that is the first empty level.
template <class Mean>
std::int16_t fitPoints(const Mean means[levelNum])
{
    std::int16_t S = 0;
    // The bound is tested first, so means[11] is never read; stopping below 1 keeps every
    // logarithm at 0 or above.
    while (S <= maxEnergy && means[S] >= 1)
        ++S;
    return S;
}

template <class Mean>
BoltzFit fitMeans(const Mean means[levelNum])
{
    BoltzFit fit;
    const int S = fitPoints(means);
    fit.S = static_cast<std::int16_t>(S);
    // With S of 0 or 1, delta would be 0.
    if (S < 2)
        return fit;

    // Closed sums of L and L * L over 0..S-1: S = 4 gives 6 and 14, so delta is 4 * 14 - 36 = 20.
    fit.Sx = static_cast<float>(S * (S - 1) / 2);
    fit.Sxx = static_cast<float>((S - 1) * S * (2 * S - 1) / 6);
    fit.delta = S * fit.Sxx - fit.Sx * fit.Sx;
    for (int L = 0; L < S; ++L) {
        const float yL = static_cast<float>(std::log(static_cast<double>(means[L])));
        fit.Sy += yL;
        fit.Sxy += L * yL;
    }
    fit.a = (fit.Sxx * fit.Sy - fit.Sx * fit.Sxy) / fit.delta;
    fit.slope = (S * fit.Sxy - fit.Sx * fit.Sy) / fit.delta;
    fit.A = static_cast<float>(std::exp(static_cast<double>(fit.a)));
    if (fit.slope == 0.0f)
        return fit;
    // Counts that fall with energy have a negative slope, hence a positive T.
    fit.T = -tempConst / fit.slope;
    fit.defined = true;
    return fit;
}

}  // namespace

std::int16_t fitPointsBoltz(const std::int16_t means[levelNum]) { return fitPoints(means); }
std::int16_t fitPointsBoltz(const double means[levelNum]) { return fitPoints(means); }
BoltzFit fitBoltz(const std::int16_t means[levelNum]) { return fitMeans(means); }
BoltzFit fitBoltz(const double means[levelNum]) { return fitMeans(means); }

float fitCurveBoltz(const BoltzFit& fit, int i)
{
    if (i == 0)
        return fit.A;
    return static_cast<float>(fit.A * std::exp(static_cast<double>(fit.slope) * i / 10.0));
}
