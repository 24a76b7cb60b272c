/*
 * Checks the window layout against a table of worked screens. Each row becomes one test, named by
 * its first field, that fills one Layout in two steps, geometry from the screen size and then
 * window sizes from the frame metrics, and compares the result with the row.
 */
#include "app/simulation/layout.h"
#include "app/simulation/panel_value.h"

#include <gtest/gtest.h>

namespace {

// Rows are filled by position, so the field order here must match the table: the screen, the frame
// metrics, then the expected results. In the vga row 640 / 82 gives a diam of 7, and 82 * 7 = 574
// is the width used.
struct LayoutCase {
    const char* name;
    int screenW, screenH;
    int cxFrame, cyFrame, cyCaption, cyMenu;
    int diam, half, screenWidth, screenHeight;
    int gW, gH, tW, tH, tLine, tIdent, sW, sH, sLevel, fW, fH;
};

// The worked example uses frames of 4, captions of 20 and a menu bar of 18 pixels.
const LayoutCase layoutCases[] = {
    {"vga", 640, 480, 4, 4, 20, 18, 7, 4, 574, 480, 430, 240, 142, 240, 10, 35, 574, 120, 10, 590, 454},
    {"xga", 1024, 768, 4, 4, 20, 18, 12, 6, 984, 768, 738, 384, 244, 384, 16, 61, 984, 192, 16, 1000, 670},
    {"width_multiple_of_82", 820, 600, 4, 4, 20, 18, 10, 5, 820, 600, 615, 300, 203, 300, 12, 50, 820, 150, 12, 836, 544},
    {"width_rounded_down", 800, 600, 4, 4, 20, 18, 9, 5, 738, 600, 553, 300, 183, 300, 12, 45, 738, 150, 12, 754, 544},
    {"height_rounded_down", 1680, 1050, 4, 4, 20, 18, 20, 10, 1640, 1048, 1230, 524, 408, 524, 21, 102, 1640, 262, 21, 1656, 880},
    {"odd_frame_loses_half_pixel", 1024, 768, 3, 3, 20, 18, 12, 6, 984, 768, 738, 384, 245, 384, 16, 61, 984, 192, 16, 996, 666},
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, GeometryAndWindowSizesFollowTheScreen)
{
    const LayoutCase& c = GetParam();
    Layout l;
    computeGeometry(l, c.screenW, c.screenH);
    // This call gets no screen size, only the Layout that computeGeometry has filled, so the order
    // matters.
    computeLayout(l, c.cxFrame, c.cyFrame, c.cyCaption, c.cyMenu);

    EXPECT_EQ(l.diam, c.diam);
    EXPECT_EQ(l.half, c.half);
    EXPECT_EQ(l.screenWidth, c.screenWidth);
    EXPECT_EQ(l.screenHeight, c.screenHeight);
    EXPECT_EQ(l.gWindowWidth, c.gW);
    EXPECT_EQ(l.gWindowHeight, c.gH);
    // Half a frame goes off the width left beside Graphics, in whole pixels: 984 - 738 - 4 / 2 =
    // 244, but 245 with a frame of 3.
    EXPECT_EQ(l.tWindowWidth, c.tW);
    EXPECT_EQ(l.tWindowHeight, c.tH);
    // The Results panel of eight rows.
    EXPECT_EQ(panelGeometry(l, 8).lineHeight, c.tLine);
    EXPECT_EQ(panelGeometry(l, 8).indent, c.tIdent);
    EXPECT_EQ(l.sWindowWidth, c.sW);
    EXPECT_EQ(l.sWindowHeight, c.sH);
    EXPECT_EQ(l.sLevel, c.sLevel);
    EXPECT_EQ(l.fWindowWidth, c.fW);
    EXPECT_EQ(l.fWindowHeight, c.fH);
    // The Results window, placed at the right end of the System window's width, leaves the
    // Graphics window uncovered.
    EXPECT_GE(l.sWindowWidth - l.tWindowWidth, l.gWindowWidth);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, ::testing::ValuesIn(layoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
