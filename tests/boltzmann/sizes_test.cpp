#include "boltzmann/state.h"
#include "boltz_fixture.h"

#include "boltzmann/settings.h"
#include "entropy/settings.h"
#include "boltzmann/fit.h"
#include "boltzmann/theory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <optional>

namespace {

constexpr std::uint32_t bluePx = 0xFF0000BFu;

class BoltzSizes : public BoltzFixture {
protected:
    // Runs of other sizes last millions of steps: the tests choose shorter ones.
    void useParticles(int n, int excitation, std::optional<std::int32_t> steps = {},
                      std::optional<std::int32_t> meanStart = {})
    {
        boltzmannSettings().sizes.particles = static_cast<std::int16_t>(n);
        boltzmannSettings().sizes.steps = steps;
        boltzmannSettings().sizes.meanStart = meanStart;
        boltzmannSettings().startNum = static_cast<std::int16_t>(excitation);
        reset();
    }
    std::uint32_t at(int x, int y) const { return run().pG->canvas().pixel(x, y); }
};

TEST_F(BoltzSizes, CountsHoldEveryParticleAndQuantumAtEveryStep)
{
    struct Case {
        int particles, excitation;
        std::optional<std::int32_t> steps;
        int stepsPerPeriod;
        std::int32_t limit;
    };
    // A chosen length in whole periods: 313 steps in 104 periods of 3, 125000 in 5 of 25938.
    for (const Case& c : {Case{20, 20, 313, 3, 312}, Case{80, 40, {}, 1, 5000}, Case{400, 400, 125000, 25938, 129690}}) {
        SCOPED_TRACE(c.particles);
        useParticles(c.particles, c.excitation, c.steps);
        EXPECT_EQ(boltzStepNum(), c.stepsPerPeriod);
        EXPECT_EQ(maxTimeB(), c.limit);
        start();
        long periods = 0;
        while (run().state == running) {
            period();
            ++periods;
            ASSERT_EQ(std::accumulate(shownBoltz().b, shownBoltz().b + limitEnergy, 0), c.particles) << "t " << run().t;
            ASSERT_EQ(std::accumulate(shownBoltz().e, shownBoltz().e + c.particles, 0), c.excitation) << "t " << run().t;
            const auto h = histogram();
            for (int L = 0; L <= c.excitation + 1; ++L) ASSERT_EQ(shownBoltz().b[L], h[std::size_t(L)]) << "t " << run().t;
        }
        // The period shown at the limit is the last; the loop then advances t once more.
        EXPECT_EQ(periods, c.limit / c.stepsPerPeriod + 1);
        EXPECT_EQ(run().t, c.limit + c.stepsPerPeriod);
    }
}

TEST_F(BoltzSizes, TheoryCurveMarksThePredictedOccupationOverTheMeanBars)
{
    useParticles(160, 80, 200000, 0);  // 120 periods of 1660 steps, the mean from the 100th
    run().menuP->choose(idTheory);
    EXPECT_TRUE(run().menuP->isItemChecked(idTheory));
    CPCanvas& g = run().pG->canvas();
    // Drawn from the reset on, and again over the mean bars once they are shown.
    for (bool running : {false, true}) {
        if (running) {
            start();
            while (run().state == running) period();
        }
        for (int L = 0; L <= 4; ++L) {
            const double n = expectedOccupation(160, 80, L);
            EXPECT_EQ(at(g.toColumn(L + 0.2) + 2, g.toRow(n) + 2), bluePx) << "level " << L << " running " << running;
        }
    }
    run().menuP->choose(idTheory);
    for (int L = 0; L <= 4; ++L)
        EXPECT_NE(at(g.toColumn(L + 0.2) + 2, g.toRow(expectedOccupation(160, 80, L)) + 2), bluePx) << L;
}

TEST_F(BoltzSizes, LogScaleLinesUpTheDecadesAndLeavesOutZeroMeans)
{
    useParticles(400, 400, 2700000, 0);  // 104 periods of 25938 steps, the mean from the 100th
    run().menuP->choose(idLogScale);
    EXPECT_TRUE(run().menuP->isItemChecked(idLogScale));
    CPCanvas& g = run().pG->canvas();
    // 1, 10 and 100 stand at equal distances up the count axis, from a quarter decade
    // above its foot to log10(400) + 1/4 decades at its top, 80 x 5 counts high.
    const auto rowOf = [&](double count) {
        return g.toRow(400 * (std::log10(count) + 0.25) / (std::log10(400.0) + 0.25));
    };
    const int ticks[] = {rowOf(1), rowOf(10), rowOf(100)};
    EXPECT_NEAR(ticks[0] - ticks[1], ticks[1] - ticks[2], 1);  // rows are rounded
    for (int row : ticks) {
        const int axis = g.toColumn(-0.2);
        EXPECT_EQ(at(axis - 3, row), blackPx) << row;
        EXPECT_EQ(at(axis - 3, row - 2), whitePx) << row;
    }
    start();
    while (run().state == running) period();
    // The mean bars of the levels with a mean reach their count on the log scale; a
    // level whose mean is 0 has no bar above the axis' foot.
    for (int L = 0; L <= maxEnergy; ++L) {
        const int x = g.toColumn(L + 0.2);
        if (boltzState(run()).graphs.bMean[L] > 1) {
            // Just under its top, unless the fit curve crosses the bar there.
            const int top = rowOf(boltzState(run()).graphs.bMean[L]);
            EXPECT_TRUE(at(x, top + 2) == greenPx || at(x, top + 4) == greenPx) << "level " << L;
        } else if (boltzState(run()).graphs.bMean[L] == 0) {
            EXPECT_NE(at(x, g.toRow(0) - 3), greenPx) << "level " << L;
        }
    }
}

}  // namespace
