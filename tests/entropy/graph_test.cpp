#include "entropy/settings.h"
#include "display_fixture.h"

#include <gtest/gtest.h>

namespace {

// The Graphics window is 738 x 384: x = 0 lies at column 64, x = 100000 at 385 and
// x = 200000 at 705; y = 0 at row 350 and y = 70 at row 17. The reference lines for
// 13.92, 45.60 and 59.52 bits lie at rows 283, 133 and 67.
constexpr int left = 64, middle = 385, right = 705, bottom = 350, top = 17;

struct Line {
    int row;
    std::uint32_t colour, noColour;
};

class GraphTest : public EntropyDisplayTest {
protected:
    std::uint32_t at(int x, int y) const { return run().pG->canvas().pixel(x, y); }
};

TEST_F(GraphTest, ResetShowsFrameAndReferenceLinesOnly)
{
    const Line lines[] = {{283, red, black}, {133, green, black}, {67, blue, black}};
    for (const Line& l : lines) {
        for (int x = left + 1; x < right; ++x) ASSERT_EQ(at(x, l.row), l.colour) << x << "," << l.row;
        // The ticks to the left keep the pen of the total line.
        for (int x = left - 4; x <= left; ++x) EXPECT_EQ(at(x, l.row), blue) << x << "," << l.row;
        EXPECT_EQ(at(left - 5, l.row), white);
        EXPECT_EQ(at(right, l.row), black);  // the frame
    }
    for (int y = top; y <= bottom; ++y) {
        if (y == 283 || y == 133 || y == 67) continue;
        EXPECT_EQ(at(left, y), black) << y;
        EXPECT_EQ(at(right, y), black) << y;
    }
    for (int x = left; x <= right; ++x) {
        EXPECT_EQ(at(x, top), black) << x;
        EXPECT_EQ(at(x, bottom), black) << x;
    }
    for (int y = bottom; y <= bottom + 4; ++y) EXPECT_EQ(at(middle, y), black) << "tick " << y;
    EXPECT_EQ(at(middle, bottom + 5), white);

    // No curve: every coloured pixel belongs to a reference line or its tick.
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 738; ++x) {
            const std::uint32_t p = at(x, y);
            if (isGrey(p)) continue;
            ASSERT_TRUE((y == 283 || y == 133 || y == 67) && x >= left - 4 && x < right)
                << "coloured pixel at " << x << "," << y;
        }
}

TEST_F(GraphTest, EachCurveHasItsColourAndEndsAtTheFrame)
{
    for (bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "no color" : "colour");
        if (mono) {
            ASSERT_TRUE(run().menuP->choose(idNoColor));  // resets in black
        }
        drawKelvo(100000, 30.0f, 40.0f, 50.0f);
        drawKelvo(200000, 30.0f, 40.0f, 50.0f);
        // Level pieces from x = 100000 to 200000 at 30, 40 and 50 bits.
        const Line pieces[] = {{207, red, black}, {159, green, black}, {112, blue, black}};
        for (const Line& l : pieces) {
            for (int x = middle + 1; x < right; ++x)
                ASSERT_EQ(at(x, l.row), mono ? l.noColour : l.colour) << x << "," << l.row;
            EXPECT_EQ(at(right, l.row), black);
            EXPECT_EQ(at(right + 1, l.row), white);
        }
        EXPECT_EQ(kelvoState(run()).curves.told, 200000);
        EXPECT_EQ(kelvoState(run()).curves.Sold, 50.0f);
    }
}

TEST_F(GraphTest, NoColorDrawsEveryLineBlack)
{
    ASSERT_TRUE(run().menuP->choose(idNoColor));
    for (int row : {283, 133, 67}) EXPECT_EQ(at(400, row), black) << row;
    for (int period = 0; period < 50; ++period) {
        stepKelvo(kelvoStepNum());
        if (run().t >= maxTimeE()) endRun();
        showValuesKelvo();
    }
    ASSERT_GT(run().t, 0);
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 738; ++x) ASSERT_TRUE(isGrey(at(x, y))) << x << "," << y;
}

TEST_F(GraphTest, ResetClearsTheCurves)
{
    for (int period = 0; period < 50; ++period) {
        stepKelvo(kelvoStepNum());
        if (run().t >= maxTimeE()) endRun();
        showValuesKelvo();
    }
    drawKelvo(100000, 30.0f, 40.0f, 50.0f);
    drawKelvo(200000, 30.0f, 40.0f, 50.0f);
    ASSERT_EQ(at(600, 207), red);
    reset();
    EXPECT_EQ(at(600, 207), white);
    EXPECT_EQ(kelvoState(run()).curves.told, 0);
}

}  // namespace

namespace {

// The pattern of black along a row, from column a to b: the longest run drawn and whether
// any pixel is left out.
struct RowPattern {
    int longestOn = 0;
    int gaps = 0;
};
RowPattern patternAlong(const CPCanvas& c, int row, int a, int b)
{
    RowPattern p;
    int on = 0;
    for (int x = a; x <= b; ++x) {
        if (c.pixel(x, row) == 0xFF000000u) {
            p.longestOn = std::max(p.longestOn, ++on);
        } else {
            p.gaps += on > 0;
            on = 0;
        }
    }
    return p;
}

}  // namespace

// Without colours, with the demon and the legend, the three curves and their reference
// lines are told apart by their patterns: system 1 dashed, system 2 dotted, the total
// solid, each carried on across the 2000 pieces a run draws of it.
TEST_F(GraphTest, WithoutColoursTheLegendsPatternsTellTheCurvesApart)
{
    run().noColor = true;
    entropySettings().putDemon = true;
    run().showLegend = true;
    reset();
    for (long t = 100; t <= 200000; t += 100) drawKelvo(t, 20.0f, 30.0f, 40.0f);
    const CPCanvas& c = run().pG->canvas();
    struct Case {
        double bits;
        const char* what;
    };
    for (const Case& k : {Case{20, "system 1"}, Case{13.92, "system 1's line"}}) {
        const RowPattern p = patternAlong(c, c.toRow(k.bits), middle, right - 1);
        EXPECT_GT(p.gaps, 30) << k.what;
        EXPECT_GE(p.longestOn, 4) << k.what;
    }
    for (const Case& k : {Case{30, "system 2"}, Case{45.6, "system 2's line"}}) {
        const RowPattern p = patternAlong(c, c.toRow(k.bits), middle, right - 1);
        EXPECT_GT(p.gaps, 60) << k.what;
        EXPECT_LE(p.longestOn, 2) << k.what;
    }
    for (const Case& k : {Case{40, "the total"}, Case{59.52, "the total's line"}})
        EXPECT_EQ(patternAlong(c, c.toRow(k.bits), middle, right - 1).gaps, 0) << k.what;
    // The legend shows the three patterns, in the space between the two upper lines.
    bool legend = false;
    for (int y = c.toRow(59.52) + 2; y < c.toRow(45.6) - 1; ++y) legend = legend || patternAlong(c, y, middle, right - 1).gaps > 0;
    EXPECT_TRUE(legend);
}
