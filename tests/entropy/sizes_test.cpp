/*
 * Checks that the entropy display follows the sizes chosen: the numbers in the panel, the
 * reference lines with their labels, and the split view with its bars. A test stores its sizes and
 * resets, then either writes a split straight into the shown model or drives the run itself. The
 * drive loops keep one order: step the model, end the run when its time is up, then show the
 * values. Pictures are checked by reading single pixels or by comparing whole buffers.
 */
#include "display_fixture.h"

#include "app/simulation/ensemble.h"
#include "boltzmann/settings.h"
#include "entropy/settings.h"
#include "entropy/ensemble.h"
#include "entropy/split_view.h"
#include "entropy/theory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// log2 C(n, k) and the temperature, computed apart from the program's float sums.
double log2Choose(int n, int k) { return (std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0)) / std::log(2.0); }
// Takes the numbers of cold and hot cells of one system. With none hot the quotient has no value,
// with as many hot as cold the logarithm is 0, and with more hot than cold the result would be
// negative. Example: 60 cells with 15 hot give 45 / 15 = 3 and 20 / ln 3 = 18.20.
std::optional<double> temperatureOf(int cold, int hot)
{
    if (cold <= hot || hot == 0) return std::nullopt;
    return 20.0 / std::log(double(cold) / hot);
}

struct Row {
    EntropySizes sizes;
    int split;
};

class SizesTest : public EntropyDisplayTest {
protected:
    void useSizes(const EntropySizes& s)
    {
        entropySettings().sizes = s;
        reset();
    }
    // k quanta at the start of system 2, the rest at the start of system 1.
    static void putSplit(int k)
    {
        // Needs k <= cells2 and quanta - k <= cells1, or the fills run past their system. For
        // {200, 2, 150} with k = 2, cells 0 to 147 and cells 200 and 201 become hot.
        const EntropySizes& s = shownKelvo().sizes;
        bool* pop = shownKelvo().pop;
        // Clears the whole array, past the cells in use too, so that no hot cell from other sizes
        // is left.
        std::fill(pop, pop + maxTotalCells, false);
        std::fill(pop, pop + (s.quanta - k), true);
        std::fill(pop + s.cells1, pop + s.cells1 + k, true);
        shownKelvo().hot2 = static_cast<std::int16_t>(k);
    }
    // atof skips the leading blanks and stops at the unit. It turns "not def." into 0, so
    // undefined temperatures are compared as text instead.
    static double panelNumber(int j) { return std::atof(lastPanelTextKelvo(j).c_str()); }
    std::uint32_t at(int x, int y) const { return run().pG->canvas().pixel(x, y); }
    static bool same(const PixelBuffer& a, const PixelBuffer& b)
    {
        return a.width() == b.width() && a.height() == b.height() &&
               std::equal(a.data(), a.data() + a.width() * a.height(), b.data());
    }
};

const Row rows[] = {
    {{20, 60, 20}, 15}, {{40, 40, 20}, 10}, {{40, 40, 20}, 3},  {{2, 2, 1}, 1},
    {{10, 70, 10}, 7},  {{200, 200, 200}, 100}, {{200, 2, 150}, 2}, {{5, 200, 4}, 0},
};

TEST_F(SizesTest, PanelShowsTheEntropiesAndTemperaturesOfTheSizesChosen)
{
    for (const Row& r : rows) {
        const EntropySizes& s = r.sizes;
        SCOPED_TRACE(testing::Message() << s.cells1 << "," << s.cells2 << "," << s.quanta << " split " << r.split);
        useSizes(s);
        putSplit(r.split);
        showValuesKelvo();
        const int q1 = s.quanta - r.split;
        const double S1 = log2Choose(s.cells1, q1), S2 = log2Choose(s.cells2, r.split);
        EXPECT_EQ(int(panelNumber(1)), q1);
        EXPECT_EQ(int(panelNumber(2)), r.split);
        // The panel shows two decimals, so rounding alone may put it off by 0.005. The total gets
        // twice the room.
        EXPECT_NEAR(panelNumber(3), S1, 0.0051);
        EXPECT_NEAR(panelNumber(4), S2, 0.0051);
        EXPECT_NEAR(panelNumber(5), S1 + S2, 0.0101);
        for (const auto& [j, T] : {std::pair{6, temperatureOf(s.cells1 - q1, q1)},
                                   std::pair{7, temperatureOf(s.cells2 - r.split, r.split)}}) {
            if (T)
                EXPECT_NEAR(panelNumber(j), *T, 0.0051) << "row " << j;
            else
                EXPECT_EQ(lastPanelTextKelvo(j), "not def.         ") << "row " << j;
        }
    }
}

TEST_F(SizesTest, ReferenceLinesAndTheirLabelsShowTheMostProbableSplit)
{
    struct Case {
        EntropySizes sizes;
        int split;
    };
    // Away from ties these are quanta * cells2 / (cells1 + cells2): 30 * 120 / 150 = 24 for the
    // last case. {10, 10, 5} gives 2.5, where 2 and 3 are equally probable and the lower one
    // counts.
    for (const Case& c : {Case{{20, 60, 20}, 15}, Case{{40, 40, 20}, 10}, Case{{10, 10, 5}, 2},
                          Case{{200, 200, 200}, 100}, Case{{30, 120, 30}, 24}}) {
        const EntropySizes& s = c.sizes;
        SCOPED_TRACE(testing::Message() << s.cells1 << "," << s.cells2 << "," << s.quanta);
        useSizes(s);
        EXPECT_EQ(equilSplit(), c.split);
        CPCanvas& g = run().pG->canvas();
        const SplitEntropy q = splitEntropy(c.split);
        const double right = maxTimeE();
        // The total's line crosses the plot in blue; the axis' top stays above it.
        const int row = g.toRow(q.S);
        EXPECT_EQ(at(g.toColumn(right / 2), row), blue);
        EXPECT_GT(maxEntropy(), q.S);
        // Its label: writing the expected text again at the same place changes nothing.
        const PixelBuffer before = g.pixels();
        char text[16];
        std::snprintf(text, sizeof text, "%2.1f", double(q.S));
        // The label starts left of the axis, by 30 pixels for up to four characters and in
        // proportion beyond: five characters, such as 100.0, start 37.5 pixels left.
        const double x = -30 / g.pixelsPerUnitX() * std::max<std::size_t>(4, std::string(text).size()) / 4;
        g.move(x, q.S);
        g.text(text);
        EXPECT_TRUE(same(g.pixels(), before)) << "label " << text;
        // Stop at equil. pauses at that split.
        run().menuP->choose(idEquil);
        EXPECT_EQ(entropySettings().equilNum, c.split);
        run().menuP->choose(idEquil);
    }
}

TEST_F(SizesTest, SplitViewShowsBarsOfThePeriodsBesideTheProbabilities)
{
    useSizes({40, 40, 20});
    run().menuP->choose(idSplitView);
    EXPECT_TRUE(run().menuP->isItemChecked(idSplitView));
    EXPECT_FALSE(run().menuP->isItemChecked(idTimeView));
    start();
    while (run().state == running) {
        stepKelvo(kelvoStepNum());
        if (run().t >= maxTimeE()) endRun();
        showValuesKelvo();
    }
    const std::vector<std::int32_t>& periods = splitPeriodsKelvo();
    ASSERT_EQ(periods.size(), 21u);
    long all = 0;
    for (std::int32_t n : periods) all += n;
    // Each period is counted once and the split at the reset is not, or the sum would be one too
    // high.
    EXPECT_EQ(all, maxTimeE() / kelvoStepNum());

    CPCanvas& g = run().pG->canvas();
    const std::uint32_t cyan = rgb(0, 191, 191);
    const int axis = g.toRow(0);
    int bars = 0;
    for (int k = 0; k <= 20; ++k) {
        const double p = splitProbability(40, 40, 20, k);
        const int mark = g.toRow(p);
        // Every split's probability is marked in red; where it stands above the axis the
        // bar of a split that occurred is cyan just above the axis.
        EXPECT_EQ(at(g.toColumn(k) + 1, mark), red) << "k = " << k;
        // Rows grow downwards, so a mark above the axis has the smaller row number. A mark too
        // close to the axis could cover the very pixel that is read.
        if (periods[std::size_t(k)] > 0 && mark < axis - 1) {
            EXPECT_EQ(at(g.toColumn(k), axis - 1), cyan) << "k = " << k;
            ++bars;
        }
        if (periods[std::size_t(k)] == 0 && mark < axis - 2)
            EXPECT_EQ(at(g.toColumn(k), axis - 1), white) << "k = " << k;
    }
    EXPECT_GE(bars, 5);
    // The bar of the split met most often reaches up to its share of the periods.
    const int k = int(std::max_element(periods.begin(), periods.end()) - periods.begin());
    const double share = double(periods[k]) / double(all);
    // Reads one row inside the bar and two rows above its top, which leaves the top edge itself to
    // rounding.
    EXPECT_EQ(at(g.toColumn(k) - 1, g.toRow(share) + 1), cyan);
    EXPECT_EQ(at(g.toColumn(k) - 1, g.toRow(share) - 2), white);
}

// A bar stands whole up to its share: cyan just under the row of the share, white just above.
TEST_F(SizesTest, SplitViewBarsAboveTheProbabilitiesAreNotCut)
{
    CPCanvas& g = run().pG->canvas();
    const std::uint32_t cyan = rgb(0, 191, 191);
    const auto expectWhole = [&](const char* when) {
        const std::vector<std::int32_t>& periods = splitPeriodsKelvo();
        long all = 0;
        for (std::int32_t n : periods) all += n;
        ASSERT_GT(all, 0) << when;
        const int k = int(std::max_element(periods.begin(), periods.end()) - periods.begin());
        const int row = g.toRow(double(periods[std::size_t(k)]) / double(all));
        EXPECT_EQ(at(g.toColumn(k) - 1, row + 1), cyan) << when;
        EXPECT_EQ(at(g.toColumn(k) - 1, row - 2), white) << when;
    };
    // Stops early once the run has ended, so a large n such as 20000 means up to the end. The
    // ensemble steps before the values are shown, so that it has finished the period when it is
    // drawn.
    const auto runPeriods = [&](int n, bool ensemble) {
        for (int p = 0; p < n && run().state == running; ++p) {
            stepKelvo(kelvoStepNum());
            if (run().t >= maxTimeE()) endRun();
            if (ensemble) stepEnsembleKelvo();
            showValuesKelvo();
        }
    };
    entropySettings().sizes = {40, 40, 20};
    run().menuP->choose(idSplitView);

    // One run: its first periods all at the start's split.
    reset();
    start();
    runPeriods(3, false);
    expectWhole("one run, 3 periods");
    runPeriods(20000, false);
    expectWhole("one run, at the end");
    // Back to the probabilities' own axis: the most probable split's mark in the upper half.
    EXPECT_LT(g.toRow(splitProbability(40, 40, 20, 10)), (g.toRow(0) + g.toRow(1.25 * 0.3)) / 2);

    // An ensemble starts with every run at the start's split and spreads out.
    run().ensembleRuns = 200;
    reset();
    expectWhole("200 runs at reset");
    start();
    for (int p : {10, 200, 20000}) {
        runPeriods(p, true);
        expectWhole("200 runs later");
    }
}

TEST_F(SizesTest, TheTimeCurvesComeBackWholeAfterTheSplitView)
{
    const auto curves = [&](bool switching) {
        // The same seed gives both runs the same draws; only then can their pictures be compared
        // pixel by pixel.
        seedRandom(5);
        useSizes({40, 40, 20});
        start();
        for (int period = 0; run().state == running; ++period) {
            stepKelvo(kelvoStepNum());
            if (run().t >= maxTimeE()) endRun();
            showValuesKelvo();
            // Leaves the time view twice, the second time until after the end, so the curves must
            // come back both during a run and after it.
            if (switching && period == 300) run().menuP->choose(idSplitView);
            if (switching && period == 1500) run().menuP->choose(idTimeView);
            if (switching && period == 1700) run().menuP->choose(idSplitView);
        }
        if (switching) run().menuP->choose(idTimeView);
        // The lambda returns a copy, so the first picture outlives the second run.
        return run().pG->canvas().pixels();
    };
    const PixelBuffer straight = curves(false);
    const PixelBuffer switched = curves(true);
    EXPECT_TRUE(same(straight, switched));
    EXPECT_TRUE(run().menuP->isItemChecked(idTimeView));
}

}  // namespace
