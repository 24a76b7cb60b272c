/*
 * Checks the panel of numbers in two ways: by the text last written for each of its eight rows and
 * by the pixels on its canvas. The tests put a split and a time straight into the state and ask
 * for the values to be shown, without stepping the model. Texts settle the numbers and their
 * padding; pixels are needed for what texts can't tell, such as digits left over from an earlier
 * value or the place of the separators.
 */
#include "app/simulation/panel_value.h"
#include "display_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ValuesPanelTest : public EntropyDisplayTest {
protected:
    static std::vector<std::string> panelTexts()
    {
        std::vector<std::string> texts;
        for (int j = 0; j < 8; ++j) texts.push_back(lastPanelTextKelvo(j));
        return texts;
    }

    // The value column of the panel between the separators above and below row j.
    static std::vector<std::uint32_t> valueBand(int j)
    {
        const CPCanvas& c = run().pT->canvas();
        // Row 0 would start above the canvas, hence the max. With a line height of 16, row 6
        // covers 285 to 331, just inside the separators at 284 and 332.
        const int from = std::max(0, static_cast<int>((3 * j - 0.2) * panelGeometry(run().layout, 8).lineHeight) + 1);
        const int to = static_cast<int>((3 * j + 2.8) * panelGeometry(run().layout, 8).lineHeight);
        std::vector<std::uint32_t> band;
        for (int y = from; y < to; ++y)
            for (int x = panelGeometry(run().layout, 8).indent; x < c.width(); ++x) band.push_back(c.pixel(x, y));
        return band;
    }
};

TEST_F(ValuesPanelTest, ResetShowsTheFreshState)
{
    // All 20 quanta fill the 20 cells of system 1, so each system has a single arrangement and
    // entropy 0. Neither a full nor an empty system has a temperature.
    const std::vector<std::string> expected = {
        "         0         ", "        20         ", "         0         ",
        "      0.00 bit     ", "      0.00 bit     ", "      0.00 bit     ",
        "not def.         ",   "not def.         ",
    };
    EXPECT_EQ(panelTexts(), expected);
}

TEST_F(ValuesPanelTest, PeriodShowsTimeEnergiesEntropiesAndTemperatures)
{
    setSplit(1);
    run().t = 100;
    showValuesKelvo();
    // One cold cell among 20 gives log2 20 = 4.32, one hot cell among 60 gives log2 60 = 5.91. T2
    // is 20 / ln 59 = 4.90; system 1 has more hot cells than cold ones and so no temperature.
    const std::vector<std::string> expected = {
        "       100         ", "        19         ", "         1         ",
        "      4.32 bit     ", "      5.91 bit     ", "     10.23 bit     ",
        "not def.         ",   "      4.90         ",
    };
    EXPECT_EQ(panelTexts(), expected);
}

TEST_F(ValuesPanelTest, LongestTimeFitsItsBuffer)
{
    run().t = 200000;
    showValuesKelvo();
    // Six digits take up blanks on the left, so the text keeps its 19 characters.
    EXPECT_EQ(lastPanelTextKelvo(0), "    200000         ");
}

// Texts without unit and padding, as trimmed() leaves them. At hot2 = 15 both systems have three
// cold cells to each hot one, hence the same 20 / ln 3 = 18.20.
struct ReferenceRow {
    int hot2;
    const char *S1, *S2, *S, *T1, *T2;
};

// Entropies in bit and temperatures of each split, as the panel shows them.
const ReferenceRow referenceRows[] = {
    {0, "0.00", "0.00", "0.00", "not def.", "not def."},
    {1, "4.32", "5.91", "10.23", "not def.", "4.90"},
    {10, "17.50", "36.13", "53.63", "not def.", "12.43"},
    {11, "17.36", "38.32", "55.68", "99.67", "13.39"},
    {15, "13.92", "45.60", "59.52", "18.20", "18.20"},
    {19, "4.32", "50.86", "55.18", "6.79", "26.00"},
    {20, "0.00", "51.90", "51.90", "not def.", "28.85"},
};

std::string trimmed(std::string s)
{
    // "      4.32 bit     " ends up as "4.32", while "not def." only loses its blanks.
    if (s.size() > 4 && s.find(" bit") != std::string::npos) s.erase(s.find(" bit"));
    const auto first = s.find_first_not_of(' ');
    const auto last = s.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

TEST_F(ValuesPanelTest, ReferenceValues)
{
    for (const ReferenceRow& r : referenceRows) {
        SCOPED_TRACE("hot2 = " + std::to_string(r.hot2));
        setSplit(r.hot2);
        showValuesKelvo();
        EXPECT_EQ(trimmed(lastPanelTextKelvo(1)), std::to_string(20 - r.hot2));
        EXPECT_EQ(trimmed(lastPanelTextKelvo(2)), std::to_string(r.hot2));
        EXPECT_EQ(trimmed(lastPanelTextKelvo(3)), r.S1);
        EXPECT_EQ(trimmed(lastPanelTextKelvo(4)), r.S2);
        EXPECT_EQ(trimmed(lastPanelTextKelvo(5)), r.S);
        EXPECT_EQ(trimmed(lastPanelTextKelvo(6)), r.T1);
        EXPECT_EQ(trimmed(lastPanelTextKelvo(7)), r.T2);
    }
}

TEST_F(ValuesPanelTest, TemperatureTurningUndefinedLeavesNoDigits)
{
    constexpr int temp1Row = 6;
    setSplit(11);
    showValuesKelvo();
    ASSERT_EQ(lastPanelTextKelvo(temp1Row), "     99.67         ");
    // Ten hot and ten cold cells: their ratio is 1, its logarithm 0, and the temperature
    // undefined.
    setSplit(10);
    showValuesKelvo();
    const std::vector<std::uint32_t> afterNumber = valueBand(temp1Row);

    // Digits reaching further right than "not def." and its blanks, as a wider face
    // would leave them.
    CPCanvas& c = run().pT->canvas();
    c._move(panelGeometry(run().layout, 8).indent, static_cast<int>((3 * temp1Row + 2.3) * panelGeometry(run().layout, 8).lineHeight));
    c.text("     99.67 99.67 99.67 99.67");
    forgetPanelTextsKelvo();  // the panel does not know of the text drawn over it
    showValuesKelvo();
    const std::vector<std::uint32_t> afterLongText = valueBand(temp1Row);

    // A fresh panel that has only ever shown "not def." in that row.
    c.clear();
    // The clear comes first, so that nothing of the old row survives the reset. System 1 is full
    // again, which makes the row "not def." once more.
    reset();
    const std::vector<std::uint32_t> fresh = valueBand(temp1Row);
    EXPECT_EQ(afterNumber, fresh);
    EXPECT_EQ(afterLongText, fresh);
}

TEST_F(ValuesPanelTest, LabelsAndSeparators)
{
    // Separators at trunc((3j + 2.8) * 16): rows 44, 92, 140, 188, 236, 284, 332; none below.
    const CPCanvas& c = run().pT->canvas();
    ASSERT_EQ(panelGeometry(run().layout, 8).lineHeight, 16);
    for (int y : {44, 92, 140, 188, 236, 284, 332})
        for (int x = 0; x < c.width(); ++x) ASSERT_EQ(c.pixel(x, y), black) << x << "," << y;
    // Letters have black pixels too, so a row counts as a line only from half the width on.
    for (int y = 333; y < c.height(); ++y) {
        int blackPixels = 0;
        for (int x = 0; x < c.width(); ++x) blackPixels += c.pixel(x, y) == black;
        EXPECT_LT(blackPixels, c.width() / 2) << "a line below the last label at row " << y;
    }
    // Each label starts at the left edge, each value at tIdent = 61.
    auto dark = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (c.pixel(x, y) != white) return true;
        return false;
    };
    for (int j = 0; j < 8; ++j) {
        const int labelBase = (3 * j + 1) * 16;
        EXPECT_TRUE(dark(0, 30, labelBase - 12, labelBase)) << "label " << j;
    }
    // "not def." of the temperatures begins at the indent, not before it.
    const int valueBase = static_cast<int>(20.3 * 16);
    EXPECT_FALSE(dark(0, 61, valueBase - 12, valueBase));
    EXPECT_TRUE(dark(61, 70, valueBase - 12, valueBase));
}

}  // namespace
