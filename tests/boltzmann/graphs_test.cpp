#include "boltzmann/state.h"
#include "boltzmann/settings.h"
#include "boltz_fixture.h"

#include "boltzmann/graphs.h"
#include "boltzmann/values_panel.h"

#include <string>

// The Graphics window is 738 x 384 pixels. With x from -1 to 11 and y from -8 to 84,
// column(x) = trunc((x + 1) * 737 / 12 + 0.5) and row(y) = trunc((84 - y) * 383 / 92 + 0.5):
//   current bars x = L:        61 123 184 246 307 369 430 491 553 614 676
//   level ticks x = L + 0.1:   68 129 190 252 313 375 436 497 559 620 682
//   mean bars x = L + 0.2:     74 135 197 258 319 381 442 504 565 626 688
//   x = -0.2: 49; 5 pixels to its left: 44; x = 5: 369; x = 7: 491
//   y = -1: 354, 0: 350, 1: 346, 2: 341, 3: 337, 4: 333, 40: 183, 80: 17,
//   y = 55: 121, 60: 100, 64: 83, 65: 79; 5 pixels below y = 0: 355
// Lines leave out their end pixel; wide pens are 5 pixels across (offsets -2..2). Count 0
// is the energy axis, row 350: a bar of n covers the rows of n down to 349.

namespace {

constexpr int barCol[11] = {61, 123, 184, 246, 307, 369, 430, 491, 553, 614, 676};
constexpr int tickCol[11] = {68, 129, 190, 252, 313, 375, 436, 497, 559, 620, 682};
constexpr int meanCol[11] = {74, 135, 197, 258, 319, 381, 442, 504, 565, 626, 688};

// A run of pixels of one colour: a column from row `from` to row `to`, or a row.
struct PixelRun {
    bool vertical;
    int at, from, to;
    std::uint32_t colour;
};

class BoltzGraphs : public BoltzFixture {
protected:
    CPCanvas& canvas() { return run().pG->canvas(); }
    std::uint32_t px(int x, int y) { return canvas().pixel(x, y); }

    void expectRuns(const std::vector<PixelRun>& runs)
    {
        for (const PixelRun& r : runs)
            for (int v = r.from; v <= r.to; ++v) {
                const int x = r.vertical ? r.at : v;
                const int yy = r.vertical ? v : r.at;
                EXPECT_EQ(px(x, yy), r.colour) << "pixel (" << x << ", " << yy << ")";
            }
    }

    // A bar 5 pixels wide around column c, rows from..to, in one colour.
    static void addBar(std::vector<PixelRun>& runs, int c, int from, int to, std::uint32_t colour)
    {
        for (int x = c - 2; x <= c + 2; ++x) runs.push_back({true, x, from, to, colour});
    }

    bool inkIn(int x1, int y1, int x2, int y2)
    {
        for (int yy = y1; yy <= y2; ++yy)
            for (int x = x1; x <= x2; ++x)
                if (px(x, yy) != whitePx) return true;
        return false;
    }

    // Sums that give the mean counts m at time t.
    static void setMeans(std::initializer_list<int> m, std::int32_t at)
    {
        int L = 0;
        for (auto& s : shownBoltz().btot) s = 0;
        for (int v : m) shownBoltz().btot[L++] = v * (at - 500) + (at - 500) / 2;
        run().t = at;
    }
};

TEST_F(BoltzGraphs, BasePictureWithHalfTheParticlesExcited)
{
    std::vector<PixelRun> runs = {
        {false, 350, 50, 686, blackPx},   // energy axis, whole under the bars
        {false, 350, 691, 700, whitePx},  // the axis ends at column 687
        {true, 49, 17, 350, blackPx},     // count axis
        {true, 49, 5, 16, whitePx},
        {false, 183, 45, 48, blackPx},    // count tick at 40
        {false, 17, 45, 48, blackPx},     // count tick at 80
        {false, 350, 45, 48, blackPx},    // count tick at 0
    };
    for (int L = 0; L <= 10; ++L) runs.push_back({true, tickCol[L], 350, 354, blackPx});
    for (int L = 0; L <= 1; ++L) {
        addBar(runs, barCol[L], 183, 349, blackPx);
        runs.push_back({true, barCol[L], 175, 182, whitePx});
    }
    // Empty levels and the means before t = 600 draw nothing over the axis.
    for (int L = 2; L <= 10; ++L) addBar(runs, barCol[L], 341, 349, whitePx);
    for (int L = 0; L <= 10; ++L) addBar(runs, meanCol[L], 341, 349, whitePx);
    expectRuns(runs);

    // Labels: "Energy", "Number", "0", "40", "80" and E0..E10 below the ticks.
    EXPECT_TRUE(inkIn(666, 330, 700, 340));
    EXPECT_TRUE(inkIn(66, 17, 100, 27));
    EXPECT_TRUE(inkIn(34, 345, 43, 354));
    EXPECT_TRUE(inkIn(24, 178, 43, 187));
    EXPECT_TRUE(inkIn(24, 12, 43, 21));
    for (int L = 0; L <= 10; ++L) EXPECT_TRUE(inkIn(barCol[L], 356, barCol[L] + 12, 365)) << L;
    EXPECT_FALSE(inkIn(700, 50, 730, 300));
}

TEST_F(BoltzGraphs, BasePictureWithAllParticlesExcited)
{
    boltzmannSettings().startNum = 80;
    reset();
    std::vector<PixelRun> runs;
    addBar(runs, barCol[0], 330, 349, whitePx);
    addBar(runs, barCol[1], 17, 349, blackPx);
    runs.push_back({true, barCol[1], 10, 16, whitePx});
    addBar(runs, barCol[2], 330, 349, whitePx);
    runs.push_back({false, 350, 50, 686, blackPx});
    expectRuns(runs);
}

TEST_F(BoltzGraphs, BarsGrowAndShrinkByTheirDifference)
{
    const int c = barCol[2];
    shownBoltz().b[2] = 3;
    drawBoltz();
    expectRuns({{true, c, 337, 349, blackPx}, {true, c, 330, 336, whitePx}});
    EXPECT_EQ(boltzState(run()).graphs.bold[2], 3);

    shownBoltz().b[2] = 4;  // a black line from 4 down to 3, which it leaves out
    drawBoltz();
    expectRuns({{true, c - 2, 333, 349, blackPx}, {true, c + 2, 333, 349, blackPx},
                {true, c, 325, 332, whitePx}});

    shownBoltz().b[2] = 3;  // a white line from 4 down to 3: the bar ends where it ended at 3 before
    drawBoltz();
    expectRuns({{true, c, 330, 336, whitePx}, {true, c, 337, 349, blackPx}});

    shownBoltz().b[2] = 0;  // erased whole; the axis under it stays
    drawBoltz();
    expectRuns({{true, c, 330, 349, whitePx}, {false, 350, c - 2, c + 2, blackPx}});

    const auto before = pixelsOf(run().pG);
    drawBoltz();  // nothing changed: nothing drawn
    EXPECT_EQ(pixelsOf(run().pG), before);
}

TEST_F(BoltzGraphs, LegendMeansAndCurveAppearAtStep600)
{
    setMeans({63, 32, 16, 8, 4, 2, 1}, 599);
    drawMeanBoltz();  // not a mean time
    EXPECT_FALSE(inkIn(369, 60, 550, 125));

    setMeans({64, 32, 16, 8, 4, 2, 1}, 600);
    drawMeanBoltz();
    EXPECT_FALSE(boltzState(run()).graphs.first);
    std::vector<PixelRun> runs;
    for (int r = 98; r <= 102; ++r) runs.push_back({false, r, 369, 490, greenPx});  // "Mean"
    runs.push_back({false, 100, 360, 368, whitePx});
    runs.push_back({false, 100, 491, 500, whitePx});
    runs.push_back({false, 121, 369, 490, redPx});  // "Fit"
    runs.push_back({false, 121, 491, 500, whitePx});
    addBar(runs, meanCol[0], 95, 349, greenPx);     // mean bars on the axis
    addBar(runs, meanCol[6], 347, 349, greenPx);  // the curve crosses row 346 here
    runs.push_back({true, meanCol[6], 330, 345, whitePx});
    runs.push_back({true, meanCol[7], 340, 345, whitePx});
    runs.push_back({false, 350, 50, 686, blackPx});
    expectRuns(runs);
    EXPECT_TRUE(inkIn(369, 69, 450, 79));   // "After t = 500:"
    EXPECT_TRUE(inkIn(510, 90, 540, 100));  // "Mean"
    EXPECT_TRUE(inkIn(510, 111, 530, 121)); // "Fit"

    // The curve 64 * 2^-x, shifted by 0.2: its vertices at x = 0, 1, 2, 3, 5.
    for (auto [x, yy] : {std::pair{74, 83}, {135, 216}, {197, 283}, {258, 316}, {381, 341}})
        EXPECT_EQ(px(x, yy), redPx) << x << ", " << yy;
    EXPECT_TRUE(curveShownBoltz());
    EXPECT_EQ(boltzPanelTexts().temperature, "    115.42         ");

    // At 700 the old curve goes, the bars are drawn again and a new curve 54 * 3^-x comes.
    setMeans({54, 18, 6, 2}, 700);
    drawMeanBoltz();
    for (auto [x, yy] : {std::pair{74, 83}, {135, 216}, {197, 283}, {258, 316}, {381, 341}})
        EXPECT_EQ(px(x, yy), whitePx) << x << ", " << yy;
    for (auto [x, yy] : {std::pair{74, 125}, {135, 275}, {197, 325}, {258, 341}})
        EXPECT_EQ(px(x, yy), redPx) << x << ", " << yy;
    expectRuns({{true, meanCol[0], 90, 124, whitePx}, {true, meanCol[0], 150, 349, greenPx},
                {true, meanCol[3], 345, 349, greenPx}, {true, meanCol[4], 335, 345, whitePx},
                {true, meanCol[6], 340, 345, whitePx}});
    for (int r = 98; r <= 102; ++r) EXPECT_EQ(px(400, r), greenPx);  // the legend stays
    EXPECT_EQ(boltzPanelTexts().temperature, "     72.82         ");
}

TEST_F(BoltzGraphs, NoColorDrawsEverythingBlack)
{
    nocol();
    EXPECT_TRUE(run().noColor);
    std::vector<PixelRun> runs;
    addBar(runs, meanCol[3], 330, 349, whitePx);
    runs.push_back({false, 350, 50, 686, blackPx});
    expectRuns(runs);

    setMeans({64, 32, 16, 8, 4, 2, 1}, 600);
    drawMeanBoltz();
    expectRuns({{false, 100, 369, 490, blackPx}, {false, 121, 369, 490, blackPx},
                {true, meanCol[0], 90, 349, blackPx}});
    EXPECT_EQ(px(135, 216), blackPx);
}

TEST_F(BoltzGraphs, AFitWithoutTemperatureDrawsNoCurveAndLeavesNoneToErase)
{
    setMeans({64, 32, 16, 8, 4, 2, 1}, 600);
    drawMeanBoltz();

    setMeans({80}, 700);  // one point only
    drawMeanBoltz();
    EXPECT_FALSE(curveShownBoltz());
    EXPECT_EQ(boltzPanelTexts().temperature, "not def.         ");
    for (auto [x, yy] : {std::pair{135, 216}, {197, 283}, {258, 316}})
        EXPECT_EQ(px(x, yy), whitePx) << x << ", " << yy;

    // Whatever is drawn where the old curve was must survive the next mean display.
    canvas().penColor(CPColor::toRGB(cpcolor::black));
    canvas().fillColor(CPColor::toRGB(cpcolor::black));
    canvas()._rectangle(100, 150, 400, 345);
    setMeans({80}, 800);
    drawMeanBoltz();
    for (auto [x, yy] : {std::pair{135, 216}, {197, 283}, {258, 316}})
        EXPECT_EQ(px(x, yy), blackPx) << x << ", " << yy;
    EXPECT_EQ(boltzPanelTexts().temperature, "not def.         ");

    setMeans({10, 10}, 900);  // flat: slope 0
    drawMeanBoltz();
    EXPECT_FALSE(curveShownBoltz());
    EXPECT_EQ(boltzPanelTexts().temperature, "not def.         ");
}

TEST_F(BoltzGraphs, ResetClearsTheMeansAndDrawsTheLegendAgain)
{
    setMeans({64, 32, 16, 8, 4, 2, 1}, 600);
    drawMeanBoltz();
    reset();
    EXPECT_FALSE(curveShownBoltz());
    EXPECT_FALSE(inkIn(369, 60, 550, 125));
    EXPECT_EQ(px(135, 216), whitePx);
    setMeans({64, 32, 16, 8, 4, 2, 1}, 600);
    drawMeanBoltz();
    EXPECT_EQ(px(400, 100), greenPx);
    EXPECT_EQ(px(135, 216), redPx);
}

}  // namespace

TEST_F(BoltzGraphs, EmptyLevelsDrawNothingOnTheLogScale)
{
    boltzmannSettings().logScale = true;
    reset();
    const int axis = canvas().toRow(0);
    std::vector<PixelRun> runs = {{false, axis, 50, 686, blackPx}};
    for (int L = 2; L <= 10; ++L) addBar(runs, barCol[L], axis - 8, axis - 1, whitePx);
    for (int L = 0; L <= 10; ++L) addBar(runs, meanCol[L], axis - 8, axis - 1, whitePx);
    addBar(runs, barCol[0], axis - 8, axis - 1, blackPx);  // 40 particles
    expectRuns(runs);
    boltzmannSettings().logScale = false;
}
