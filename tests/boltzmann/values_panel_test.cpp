/*
 * Checks the Results window in two ways: the texts last written, compared blank for blank, and the
 * ink on its canvas, which shows whether a new value really replaced the old one. Values are
 * produced by a reset, by a period of the run or by calling the writing functions directly.
 */
#include "boltz_fixture.h"

#include "boltzmann/values_panel.h"

#include <cmath>
#include <limits>
#include <string>

// The Results window is 244 x 384 pixels: tLineHeight 16, tIdent 61; the time value on
// baseline 36 and the temperature on baseline 84, the separators in rows 44 and 92.

namespace {

class BoltzPanel : public BoltzFixture {
protected:
    std::uint32_t px(int x, int yy) { return run().pT->canvas().pixel(x, yy); }

    // The rightmost column with ink in rows y1..y2, or -1.
    int inkEnd(int y1, int y2)
    {
        // Scans from the right edge, so the first ink found is the answer. The rows must leave out
        // the separators in 44 and 92, whose ink runs to column 243.
        for (int x = 243; x >= 0; --x)
            for (int yy = y1; yy <= y2; ++yy)
                if (px(x, yy) != whitePx) return x;
        return -1;
    }
};

TEST_F(BoltzPanel, AfterAReset)
{
    // After a reset the texts carry less padding than later: 7 blanks follow this 0, but 9 follow
    // the time a period writes.
    EXPECT_EQ(boltzPanelTexts().time, "     0       ");
    EXPECT_EQ(boltzPanelTexts().temperature, "not def.     ");
    for (int x : {0, 100, 243}) {
        EXPECT_EQ(px(x, 44), blackPx) << x;
        EXPECT_EQ(px(x, 92), blackPx) << x;
        EXPECT_EQ(px(x, 43), whitePx) << x;
    }
    EXPECT_GT(inkEnd(4, 16), 20);   // " Time steps:"
    EXPECT_GT(inkEnd(52, 64), 20);  // " Temperature: "
    EXPECT_GT(inkEnd(24, 36), 61);
    EXPECT_GT(inkEnd(72, 84), 61);
}

TEST_F(BoltzPanel, TimeOfThePeriod)
{
    run().t = 1234;
    showValuesBoltz();
    EXPECT_EQ(boltzPanelTexts().time, "      1234         ");
    start();
    run().t = 0;
    period();
    // The panel shows the time at which the period began; t has already moved on to 1.
    EXPECT_EQ(boltzPanelTexts().time, "         0         ");
    EXPECT_EQ(run().t, 1);
    run().t = 5000;
    period();
    EXPECT_EQ(boltzPanelTexts().time, "      5000         ");
    EXPECT_EQ(run().state, closed);
}

TEST_F(BoltzPanel, TemperatureTexts)
{
    // A number is right-aligned in 10 places with two decimals and followed by 9 blanks. 1e17f
    // makes 20 + 9 = 29 characters, which with the closing zero fill the 30 of strValue; 1e18f and
    // -1e16f would need one more and become "not def.", as do infinity, NaN and an undefined
    // temperature of any value.
    struct Case {
        bool defined;
        float T;
        const char* text;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {true, 115.4156f, "    115.42         "},
        {true, -5.0f, "     -5.00         "},
        {true, 1e17f, "99999998430674944.00         "},  // 29 characters: the longest that fits
        {true, 1e18f, "not def.         "},
        {true, -1e16f, "not def.         "},
        {true, inf, "not def.         "},
        {true, std::nanf(""), "not def.         "},
        {false, 12.0f, "not def.         "},
    };
    for (const Case& c : cases) {
        char strValue[30];
        formatTemperatureBoltz(strValue, c.defined, c.T);
        EXPECT_EQ(std::string(strValue), c.text) << c.T;
    }
}

TEST_F(BoltzPanel, AShorterValueLeavesNothingOfALongerOne)
{
    writeTemperatureBoltz(true, 1.0e9f);
    const int longEnd = inkEnd(70, 88);
    // Rows 45 to 66 hold the label between the upper separator and the value, to show that erasing
    // the old value does not reach up into it.
    const auto labelRows = [this] {
        std::vector<std::uint32_t> v;
        for (int yy = 45; yy <= 66; ++yy)
            for (int x = 0; x < 244; ++x) v.push_back(px(x, yy));
        return v;
    };
    const auto label = labelRows();
    writeTemperatureBoltz(false, 0.0f);
    const int shortEnd = inkEnd(70, 88);
    // If digits of the longer number had stayed, both ends would be the same column.
    EXPECT_GT(longEnd, shortEnd + 10);
    EXPECT_GT(shortEnd, 61);
    EXPECT_EQ(labelRows(), label);  // the label and the separator above stay
    EXPECT_EQ(px(150, 92), blackPx);

    run().t = 100000;
    showValuesBoltz();
    const int wide = inkEnd(20, 40);
    run().t = 7;
    showValuesBoltz();
    EXPECT_LT(inkEnd(20, 40), wide);
    EXPECT_EQ(px(150, 44), blackPx);
}

}  // namespace
