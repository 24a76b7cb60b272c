/*
 * Checks the entropy model in three ways: single hop attempts with scripted random draws,
 * invariants over long seeded runs, and the closed formulas for entropy and temperature. The hop
 * and invariant tests write the cells of a fresh state directly, call stepKelvo and compare the
 * result with a recount of the cells. In that state cells 0..19 are system 1 and cells 20..79
 * system 2, and hot2 must equal the number of occupied cells in system 2. The time limit test
 * instead builds the whole program, because it also checks the run's state and its menu.
 */
#include "entropy/settings.h"
#include "app/run_loop.h"
#include "app/simulation/simulation.h"
#include "boltzmann/simulation.h"
#include "entropy/simulation.h"
#include "app/simulation/random_source.h"
#include "entropy/state.h"
#include "program_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The smallest draw that maps to `value` of 0..n-1 (r * n / 32768 == value).
int drawFor(int value, int n) { return (value * 32768 + n - 1) / n; }
// drawFor rounds up, so these are the lowest draws for their value: cell(19) is 7783, since 7783 *
// 80 / 32768 gives 19 and 7782 still gives 18.
int cell(int i) { return drawFor(i, 80); }
int dir(int d) { return drawFor(d, 2); }
int demonDraw(int v) { return drawFor(v, 100); }

// The model alone, of the default sizes, without the program's windows.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { run().simulationState = std::make_unique<KelvoState>(); }
    void TearDown() override { run().simulationState.reset(); }
};

std::vector<int> occupiedCells()
{
    const bool* pop = shownKelvo().pop;
    std::vector<int> cells;
    for (int i = 0; i < 80; ++i)
        if (pop[i]) cells.push_back(i);
    return cells;
}

// Sets the occupied cells and recounts hot2 with them; a stale hot2 would make the model start
// from a state that breaks its own invariant.
void fillCells(const std::vector<int>& cells)
{
    bool* pop = shownKelvo().pop;
    std::fill(pop, pop + 80, false);
    for (int i : cells) pop[i] = true;
    shownKelvo().hot2 = static_cast<std::int16_t>(std::count(pop + 20, pop + 80, true));
}

struct HopCase {
    const char* name;
    std::vector<int> before;  // occupied cells
    bool demonOn;
    std::vector<int> draws;   // exactly the draws the attempt takes
    std::vector<int> after;
    // Nonzero just for a hop across the border between cells 19 and 20.
    int hot2Change;
};

// GoogleTest picks this up to show a case by its name in messages.
void PrintTo(const HopCase& c, std::ostream* os) { *os << c.name; }

// The draws come in a fixed order: the cell, then a direction unless the cell is 0 or 79, which
// have one neighbour. With the demon on, a third draw follows only if an occupied cell could hop
// up into a free one. Values 0..30 of 100 refuse the hop; the raw draws 10158 and 10159 are the
// two sides of that limit, giving 30 and 31.
const HopCase hopCases[] = {
    {"cell0_looks_at_1_without_direction", {0}, false, {cell(0)}, {1}, 0},
    {"cell79_looks_at_78_without_direction", {79}, false, {32767}, {78}, 0},
    {"cell0_blocked", {0, 1}, false, {cell(0)}, {0, 1}, 0},
    {"cell79_blocked", {78, 79}, false, {cell(79)}, {78, 79}, 0},
    {"hop_up", {5}, false, {cell(5), dir(1)}, {6}, 0},
    {"hop_down", {5}, false, {cell(5), dir(0)}, {4}, 0},
    {"empty_cell_still_draws_direction", {6}, false, {cell(5), dir(1)}, {6}, 0},
    {"occupied_neighbour", {5, 6}, false, {cell(5), dir(1)}, {5, 6}, 0},
    {"cell19_to_20_enters_system2", {19}, false, {cell(19), dir(1)}, {20}, +1},
    {"cell20_to_19_leaves_system2", {20}, false, {cell(20), dir(0)}, {19}, -1},
    {"hop_inside_system2", {20}, false, {cell(20), dir(1)}, {21}, 0},
    {"hop_inside_system1", {18}, false, {cell(18), dir(1)}, {19}, 0},
    {"demon_refuses_0", {5}, true, {cell(5), dir(1), demonDraw(0)}, {5}, 0},
    {"demon_refuses_30", {5}, true, {cell(5), dir(1), demonDraw(30)}, {5}, 0},
    {"demon_refuses_top_draw_of_30", {5}, true, {cell(5), dir(1), 10158}, {5}, 0},
    {"demon_allows_31", {5}, true, {cell(5), dir(1), 10159}, {6}, 0},
    {"demon_allows_99", {5}, true, {cell(5), dir(1), 32767}, {6}, 0},
    {"demon_never_tests_hop_down", {5}, true, {cell(5), dir(0)}, {4}, 0},
    {"demon_not_drawn_for_impossible_hop", {5, 6}, true, {cell(5), dir(1)}, {5, 6}, 0},
    {"demon_not_drawn_for_empty_cell", {}, true, {cell(5), dir(1)}, {}, 0},
    {"demon_tests_cell0", {0}, true, {cell(0), demonDraw(31)}, {1}, 0},
    {"demon_never_tests_cell79", {79}, true, {cell(79)}, {78}, 0},
    {"demon_holds_back_at_border", {19}, true, {cell(19), dir(1), demonDraw(30)}, {19}, 0},
    {"demon_lets_back_into_system1", {20}, true, {cell(20), dir(0)}, {19}, -1},
};

class HopTest : public ModelTest, public ::testing::WithParamInterface<HopCase> {
protected:
    void TearDown() override
    {
        // The demon switch and the random source are not part of the state dropped here, so they
        // are put back by hand for the tests that follow.
        ModelTest::TearDown();
        entropySettings().putDemon = false;
        seedRandom(1);
    }
};

TEST_P(HopTest, OneAttemptMovesAtMostOneQuantumAndCountsOneStep)
{
    const HopCase& c = GetParam();
    fillCells(c.before);
    // A reference, so it shows the value after the step; the copy below keeps the one before.
    const std::int16_t& hot2 = shownKelvo().hot2;
    const int hot2Before = hot2;
    run().t = 0;
    entropySettings().putDemon = c.demonOn;
    seedRandom(1);
    queueDrawsForTests(c.draws);
    // The extra draw detects an attempt that takes too many: hop_up queues 2 + 1 draws and must
    // leave 1. Two left would mean that a draw was skipped.
    queueDrawsForTests({0});  // must be left over

    stepKelvo(1);

    EXPECT_EQ(occupiedCells(), c.after);
    EXPECT_EQ(hot2, hot2Before + c.hot2Change);
    // Time counts attempts, not moves, so a blocked or refused hop also adds one.
    EXPECT_EQ(run().t, 1);
    EXPECT_EQ(drawsLeftForTests(), 1u) << "draws taken: " << c.draws.size() + 1 - drawsLeftForTests();
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Hops, HopTest, ::testing::ValuesIn(hopCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ModelInvariants = ModelTest;

TEST_F(ModelInvariants, QuantaAndSystem2CountHoldOverManyPeriods)
{
    const bool* pop = shownKelvo().pop;
    const std::int16_t& hot2 = shownKelvo().hot2;
    // All 20 quanta start in system 1 and fill it, so hot2 starts at 0.
    fillCells({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    run().t = 0;
    seedRandom(12345);
    int maxHot2 = 0;
    for (int period = 0; period < 1500; ++period) {
        entropySettings().putDemon = period >= 1000;  // the demon drives quanta back into system 1
        stepKelvo(kelvoStepNum());
        ASSERT_EQ(std::count(pop, pop + 80, true), 20) << "period " << period;
        // The model's running count is compared with a fresh count after each period, so a missed
        // border crossing shows up in the period where it happens.
        ASSERT_EQ(hot2, std::count(pop + 20, pop + 80, true)) << "period " << period;
        maxHot2 = std::max<int>(maxHot2, hot2);
    }
    entropySettings().putDemon = false;
    EXPECT_EQ(run().t, 150000);
    // Without the demon about 20 * 60 / 80 = 15 quanta are expected in system 2, so 10 leaves room
    // for chance. If nothing crossed the border, the checks above would hold trivially.
    EXPECT_GE(maxHot2, 10);  // the run did carry energy into system 2
}

class TimeLimitTest : public ProgramFixture {};

TEST_F(TimeLimitTest, The2000thPeriodClosesTheRun)
{
    buildProgram();
    selectSimulation(entropySimulation());
    setUpSimulation();
    ASSERT_TRUE(run().menuP->choose(idStart));

    // A period is 100 steps, so 1999 of them end at 199900, the last time at which the run must
    // still be going.
    for (int period = 1; period < 2000; ++period) {
        periodWork(nullptr, nullptr);
        ASSERT_EQ(run().state, running) << "period " << period;
    }
    EXPECT_EQ(run().t, 199900);
    EXPECT_TRUE(run().menuP->isItemEnabled(idStop));

    periodWork(nullptr, nullptr);
    EXPECT_EQ(run().t, 200000);
    EXPECT_EQ(run().state, closed);
    // A closed run can be neither started nor stopped; of the items checked here, Reset alone
    // stays enabled.
    EXPECT_FALSE(run().menuP->isItemEnabled(idStart));
    EXPECT_FALSE(run().menuP->isItemEnabled(idStop));
    EXPECT_TRUE(run().menuP->isItemEnabled(idReset));
    EXPECT_FALSE(run().menuP->isItemEnabled(idNoColor));
}

struct LogBinomialCase {
    int n, k;
    double expected;
    double tolerance;
};

TEST(LogBinomial, Values)
{
    // The ends k = 0 and k = n must give exactly 0, hence their zero tolerance; the others allow
    // for the digits written here.
    const LogBinomialCase cases[] = {
        {20, 0, 0.0f, 0.0f},         {20, 20, 0.0f, 0.0f},       {60, 60, 0.0f, 0.0f},
        {60, 0, 0.0f, 0.0f},         {2, 1, 1.0f, 1e-6f},        {20, 1, 4.321928f, 1e-5f},
        {20, 15, 13.920353f, 1e-5f}, {60, 15, 45.596325f, 1e-4f}, {60, 30, 56.714f, 1e-3f},
    };
    for (const LogBinomialCase& c : cases)
        EXPECT_NEAR(logbinomial(c.n, c.k), c.expected, c.tolerance) << "C(" << c.n << ", " << c.k << ")";
    // C(n, k) = C(n, n - k): the same loops, the same value.
    EXPECT_EQ(logbinomial(20, 15), logbinomial(20, 5));
    EXPECT_EQ(logbinomial(60, 45), logbinomial(60, 15));
}

// Compares values as displayed: two numbers that differ slightly still fail if they round to
// different second decimals.
std::string twoDecimals(long double v)
{
    char s[40];
    std::snprintf(s, sizeof s, "%.2Lf", v);
    return s;
}

// What the panel and data.csv show, to the second decimal, for every size that can be
// chosen: sums in single precision got 67 entropies and 29 temperatures wrong there
// (C(31, 9): 24.27 for 24.26), none with 20 or 60 cells.
TEST(LogBinomial, EveryEntropyAndTemperatureShowsItsSecondDecimalRight)
{
    for (int n = 1; n <= 200; ++n)
        for (int k = 0; k <= n; ++k) {
            // Uses lgamma(m + 1) = ln m!, a route independent of logbinomial's loops. C(31, 9) =
            // 20160075 gives about 24.264998 bits, so close under 24.265 that a tiny error would
            // change the shown decimal.
            const long double exact = (std::lgamma((long double)n + 1) - std::lgamma((long double)k + 1) -
                                       std::lgamma((long double)(n - k) + 1)) / std::log(2.0L);
            ASSERT_EQ(twoDecimals(logbinomial(n, k)), twoDecimals(exact)) << "C(" << n << ", " << k << ")";
            const int cold = n - k, hot = k;
            const std::optional<double> T = temperature(cold, hot);
            // A temperature exists only while fewer than half of the cells, but at least one, are
            // occupied: with hot = 0 the ratio is undefined, and with cold = hot its logarithm is
            // 0.
            ASSERT_EQ(T.has_value(), cold > hot && hot > 0);
            // The cast comes before the division, which would otherwise drop the fraction. For 15
            // cold and 5 hot cells, 20 / ln 3 shows as 18.20.
            if (T) ASSERT_EQ(twoDecimals(*T), twoDecimals(20 / std::log((long double)cold / hot))) << cold << "/" << hot;
        }
    EXPECT_EQ(twoDecimals(logbinomial(31, 9)), "24.26");
}

}  // namespace
