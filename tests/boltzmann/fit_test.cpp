/*
 * Checks the least-squares fit of the mean level counts, ln of the count against the level, by
 * calling the fit functions on literal arrays of eleven counts. The expected values come from a
 * separate double-precision fit, from sums done by hand, or from inputs that have no temperature.
 * Just the mean-time test needs a BoltzState in the shared run(), which its fixture installs and
 * removes; the fit tests are plain TESTs.
 */
#include "boltzmann/fit.h"
#include "app/simulation/run.h"
#include "boltzmann/state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The model alone, of the default sizes, without the program's windows.
class BoltzModelAlone : public ::testing::Test {
protected:
    void SetUp() override { run().simulationState = std::make_unique<BoltzState>(); }
    void TearDown() override { run().simulationState.reset(); }
};

using BoltzMeanTimes = BoltzModelAlone;

TEST_F(BoltzMeanTimes, EveryHundredPeriodsAfterTheMeansStart)
{
    // 600 is the first mean time: 500 is a multiple of 100 too, but it is where the averaging
    // begins, so it must be refused.
    for (std::int32_t t : {600, 700, 1000, 5000}) EXPECT_TRUE(isMeanTimeBoltz(t)) << t;
    for (std::int32_t t : {0, 100, 500, 501, 599, 601, 650, 4999}) EXPECT_FALSE(isMeanTimeBoltz(t)) << t;
}

TEST(BoltzFit, PointsStopAtTheFirstEmptyLevel)
{
    struct Case {
        std::int16_t mean[11];
        int S;
    };
    // A count after a gap must not enter the fit: in the first row the 2 and 1 behind the zero at
    // level 3 are ignored, which gives S = 3. With no zero at all, S is 11.
    const Case cases[] = {
        {{40, 20, 9, 0, 2, 1, 0, 0, 0, 0, 0}, 3},
        {{40, 20, 9, 5, 2, 1, 1, 1, 1, 1, 1}, 11},
        {{0, 20, 9, 5, 2, 1, 1, 1, 1, 1, 1}, 0},
        {{80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        {{40, 20, 9, 5, 2, 1, 1, 1, 1, 1, 0}, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(fitPointsBoltz(c.mean), c.S) << c.S;
}

// The least-squares line through (L, ln m[L]) for L < S, in double precision.
struct Line {
    double intercept, slope;
};
// Needs two points or more and no zero among them: one point makes sxx 0, and a zero has no
// logarithm.
Line referenceLine(const std::vector<double>& m)
{
    const double n = static_cast<double>(m.size());
    double mx = 0, my = 0;
    for (std::size_t L = 0; L < m.size(); ++L) {
        mx += static_cast<double>(L) / n;
        my += std::log(m[L]) / n;
    }
    double sxy = 0, sxx = 0;
    for (std::size_t L = 0; L < m.size(); ++L) {
        sxy += (static_cast<double>(L) - mx) * (std::log(m[L]) - my);
        sxx += (static_cast<double>(L) - mx) * (static_cast<double>(L) - mx);
    }
    const double slope = sxy / sxx;
    return {my - slope * mx, slope};
}

TEST(BoltzFit, AgreesWithAnIndependentLeastSquaresFit)
{
    const std::vector<std::vector<std::int16_t>> means = {
        {40, 20, 9, 0, 2, 1, 0, 0, 0, 0, 0},
        {36, 21, 11, 6, 3, 2, 1, 0, 0, 0, 0},
        {55, 17, 5, 2, 1, 0, 0, 0, 0, 0, 0},
        {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2},
        {3, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // rising: a negative temperature
        {64, 32, 16, 8, 4, 2, 1, 0, 0, 0, 0},
    };
    for (const auto& m : means) {
        std::vector<double> points;
        for (auto v : m) {
            if (v == 0) break;
            points.push_back(v);
        }
        SCOPED_TRACE(points.size());
        const Line ref = referenceLine(points);
        const BoltzFit fit = fitBoltz(m.data());
        ASSERT_TRUE(fit.defined);
        EXPECT_EQ(fit.S, static_cast<int>(points.size()));
        // The 1 + |ref| keeps the tolerance usable when the reference is close to 0.
        EXPECT_NEAR(fit.a, ref.intercept, 1e-5 * (1 + std::abs(ref.intercept)));
        EXPECT_NEAR(fit.slope, ref.slope, 1e-5 * (1 + std::abs(ref.slope)));
        EXPECT_NEAR(fit.A, std::exp(ref.intercept), 1e-5 * std::exp(ref.intercept));
        // For 64, 32, 16, ... the slope is -ln 2, so T = 80 / 0.6931 = 115.42. The rising row 3, 5
        // has a positive slope and so a negative T, yet still counts as defined.
        const double T = -80.0 / ref.slope;
        EXPECT_NEAR(fit.T, T, 1e-4 * std::abs(T));
        // Curve points lie a tenth of a level apart: i = 37 is x = 3.7 and i = 100 is level 10.
        for (int i : {0, 1, 37, 100}) {
            const double yi = std::exp(ref.intercept + ref.slope * i / 10.0);
            EXPECT_NEAR(fitCurveBoltz(fit, i), yi, 1e-4 * yi) << "point " << i;
        }
    }
}

TEST(BoltzFit, ClosedFormSums)
{
    const std::int16_t m[11] = {9, 8, 7, 6, 5, 0, 0, 0, 0, 0, 0};
    const BoltzFit fit = fitBoltz(m);
    EXPECT_EQ(fit.S, 5);
    EXPECT_EQ(fit.Sx, 10.0f);     // 0 + 1 + 2 + 3 + 4
    EXPECT_EQ(fit.Sxx, 30.0f);    // 0 + 1 + 4 + 9 + 16
    EXPECT_EQ(fit.delta, 50.0f);  // 5 * 30 - 100
}

TEST(BoltzFit, FitsWithoutATemperatureAreUndefined)
{
    const std::int16_t cases[][11] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   // no point
        {80, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0},  // one point
        {10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // flat: slope 0
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    };
    for (const auto& m : cases) {
        const BoltzFit fit = fitBoltz(m);
        EXPECT_FALSE(fit.defined) << m[0] << " " << m[1];
        // Even without a temperature the numbers must stay finite; dividing by a zero delta or
        // slope would give an infinity or NaN.
        EXPECT_TRUE(std::isfinite(fit.a));
        EXPECT_TRUE(std::isfinite(fit.slope));
        EXPECT_TRUE(std::isfinite(fit.T));
    }
}

}  // namespace
