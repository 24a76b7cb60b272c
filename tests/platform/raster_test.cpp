#include "picture.h"

#include "platform/cp_color.h"
#include "platform/rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr std::uint32_t black = 0xFF000000u;
constexpr std::uint32_t grey = 0xFFC0C0C0u;

struct Case {
    const char* name;
    int width;
    int height;
    std::function<void(PixelBuffer&)> draw;
    std::vector<std::string> expected;
};

void expectPictures(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer buf(c.width, c.height);
        c.draw(buf);
        EXPECT_EQ(picture(buf), rows(c.expected));
    }
}

TEST(RasterLine, OnePixelLinesLeaveOutTheirEndPixel)
{
    auto line = [](int x0, int y0, int x1, int y1) {
        return [=](PixelBuffer& b) { raster::line(b, x0, y0, x1, y1, black, 1); };
    };
    expectPictures({
        {"rightward", 8, 3, line(1, 1, 5, 1), {"........", ".####...", "........"}},
        {"leftward", 8, 3, line(5, 1, 1, 1), {"........", "..####..", "........"}},
        {"downward", 4, 6, line(2, 0, 2, 4), {"..#.", "..#.", "..#.", "..#.", "....", "...."}},
        {"upward", 4, 6, line(2, 4, 2, 0), {"....", "..#.", "..#.", "..#.", "..#.", "...."}},
        {"diagonal", 6, 6, line(0, 0, 4, 4),
         {"#.....", ".#....", "..#...", "...#..", "......", "......"}},
        {"steep", 5, 6, line(1, 0, 3, 5),
         {".#...", ".#...", "..#..", "..#..", "...#.", "....."}},
        {"shallow", 8, 3, line(0, 0, 6, 2), {"##......", "..###...", ".....#.."}},
        {"zero length", 4, 3, line(1, 1, 1, 1), {"....", "....", "...."}},
        {"one step", 4, 3, line(1, 1, 2, 1), {"....", ".#..", "...."}},
    });
}

TEST(RasterLine, WideLinesLeaveOutTheirEndAndAreCentredAcrossTheMajorAxis)
{
    auto line = [](int x0, int y0, int x1, int y1, int w) {
        return [=](PixelBuffer& b) { raster::line(b, x0, y0, x1, y1, black, w); };
    };
    expectPictures({
        {"vertical, width 5", 9, 8, line(4, 6, 4, 1, 5),
         {".........", ".........", "..#####..", "..#####..", "..#####..", "..#####..",
          "..#####..", "........."}},
        {"horizontal, width 5", 9, 7, line(1, 3, 7, 3, 5),
         {".........", ".######..", ".######..", ".######..", ".######..", ".######..",
          "........."}},
        {"even width 4 leans right and down", 8, 4, line(3, 0, 3, 2, 4),
         {"..####..", "..####..", "........", "........"}},
        {"diagonal, width 3", 7, 6, line(1, 1, 4, 4, 3),
         {".#.....", ".##....", ".###...", "..##...", "...#...", "......."}},
        {"clipped at the left edge", 5, 3, line(0, 0, 0, 2, 5),
         {"###..", "###..", "....."}},
    });
}

// A bar drawn from its foot up to row 2 covers rows 3..7; lengthened from its old top
// or shortened back to its new top, it ends on the same row.
TEST(RasterLine, BarsChangedFromTheirOldTopEndWhereAFreshBarEnds)
{
    const std::uint32_t white = 0xFFFFFFFFu;
    PixelBuffer fresh(5, 9, white);
    raster::line(fresh, 2, 7, 2, 2, black, 5);

    PixelBuffer grown(5, 9, white);
    raster::line(grown, 2, 7, 2, 5, black, 5);
    raster::line(grown, 2, 5, 2, 2, black, 5);
    EXPECT_EQ(picture(grown), picture(fresh));

    PixelBuffer shrunk(5, 9, white);
    raster::line(shrunk, 2, 7, 2, 0, black, 5);
    raster::line(shrunk, 2, 2, 2, 0, white, 5);
    EXPECT_EQ(picture(shrunk), picture(fresh));
    EXPECT_EQ(picture(fresh), rows({".....", ".....", ".....", "#####", "#####", "#####", "#####",
                                    "#####", "....."}));
}

TEST(RasterLine, ReturnsTheClippedRectangleItChanged)
{
    PixelBuffer buf(8, 6);
    EXPECT_EQ(raster::line(buf, -3, 2, 10, 2, black, 1), (PixelRect{0, 2, 7, 2}));
    EXPECT_EQ(raster::line(buf, 1, 1, 1, 1, black, 1), PixelRect{});
    EXPECT_TRUE(raster::line(buf, 20, 20, 30, 25, black, 1).isEmpty());
    EXPECT_EQ(raster::line(buf, 4, 6, 4, 1, black, 5), (PixelRect{2, 2, 6, 5}));
    PixelBuffer diagonal(8, 6);
    raster::line(diagonal, -2, -2, 9, 9, black, 1);
    EXPECT_EQ(picture(diagonal), rows({"#.......", ".#......", "..#.....", "...#....",
                                       "....#...", ".....#.."}));
}

TEST(RasterRectangle, CoversBothCornersInAnyOrderWithPenOutlineAndFilledInside)
{
    const std::vector<std::string> box = {"........", ".#####..", ".#ooo#..", ".#ooo#..",
                                          ".#####..", "........"};
    auto rect = [](int x1, int y1, int x2, int y2) {
        return [=](PixelBuffer& b) { raster::rectangle(b, x1, y1, x2, y2, black, 1, grey); };
    };
    expectPictures({
        {"top-left first", 8, 6, rect(1, 1, 5, 4), box},
        {"bottom-right first", 8, 6, rect(5, 4, 1, 1), box},
        {"top-right first", 8, 6, rect(5, 1, 1, 4), box},
        {"no fill", 8, 6,
         [](PixelBuffer& b) {
             b.fill({2, 2, 4, 3}, 0xFFFF0000u);
             raster::rectangle(b, 1, 1, 5, 4, black, 1, 0);
         },
         {"........", ".#####..", ".#rrr#..", ".#rrr#..", ".#####..", "........"}},
        {"pen width 2", 8, 6,
         [](PixelBuffer& b) { raster::rectangle(b, 0, 0, 5, 5, black, 2, grey); },
         {"######..", "######..", "##oo##..", "##oo##..", "######..", "######.."}},
        {"single pixel", 4, 3, rect(2, 1, 2, 1), {"....", "..#.", "...."}},
        {"clipped at the top-left", 8, 4, rect(-2, -2, 2, 2),
         {"oo#.....", "oo#.....", "###.....", "........"}},
    });
}

// A rectangle large enough to be filled on several threads: its frame and inside to
// the pixel, and nothing beside it.
TEST(RasterRectangle, ALargeRectangleIsFramedAndFilledToThePixel)
{
    PixelBuffer buf(1300, 700);
    const int left = 5, top = 3, right = 1290, bottom = 690, pen = 3;
    raster::rectangle(buf, right, bottom, left, top, black, pen, grey);
    int wrong = 0;
    for (int y = 0; y < buf.height(); ++y)
        for (int x = 0; x < buf.width(); ++x) {
            const bool inside = x >= left && x <= right && y >= top && y <= bottom;
            const bool frame = inside && (x < left + pen || x > right - pen || y < top + pen || y > bottom - pen);
            wrong += buf.pixel(x, y) != (frame ? black : inside ? grey : PixelBuffer::white);
        }
    EXPECT_EQ(wrong, 0);
}

TEST(RasterEllipse, SmallEllipsesTouchEverySideOfTheirBox)
{
    auto ell = [](int x1, int y1, int x2, int y2) {
        return [=](PixelBuffer& b) { raster::ellipse(b, x1, y1, x2, y2, black, 1, grey); };
    };
    expectPictures({
        {"1x1", 4, 4, ell(1, 1, 1, 1), {"....", ".#..", "....", "...."}},
        {"2x2", 4, 4, ell(1, 1, 2, 2), {"....", ".##.", ".##.", "...."}},
        {"3x3", 5, 5, ell(1, 1, 3, 3), {".....", ".###.", ".#o#.", ".###.", "....."}},
        {"4x3, corners bottom-right first", 6, 5, ell(4, 3, 1, 1),
         {"......", "..##..", ".#oo#.", "..##..", "......"}},
        {"1x4 stays a column", 3, 6, ell(1, 1, 1, 4),
         {"...", ".#.", ".#.", ".#.", ".#.", "..."}},
        {"13x13, a System cell", 15, 15, ell(1, 1, 13, 13),
         {"...............",
          ".....#####.....",
          "...##ooooo##...",
          "..#ooooooooo#..",
          "..#ooooooooo#..",
          ".#ooooooooooo#.",
          ".#ooooooooooo#.",
          ".#ooooooooooo#.",
          ".#ooooooooooo#.",
          ".#ooooooooooo#.",
          "..#ooooooooo#..",
          "..#ooooooooo#..",
          "...##ooooo##...",
          ".....#####.....",
          "..............."}},
        {"13x13 clipped at the top-left", 8, 6, ell(-6, -6, 6, 6),
         {"oooooo#.", "oooooo#.", "oooooo#.", "ooooo#..", "ooooo#..", "ooo##..."}},
        {"13x13 clipped at the bottom", 15, 3, ell(1, 0, 13, 12),
         {".....#####.....", "...##ooooo##...", "..#ooooooooo#.."}},
        {"a huge disc around the canvas", 8, 3, ell(-200000, -200000, 200007, 200002),
         {"oooooooo", "oooooooo", "oooooooo"}},
    });
}

TEST(RasterEllipse, OutlineAndFillAreTheSameShape)
{
    // A disc drawn with pen and fill alike covers exactly the outline plus the inside.
    PixelBuffer outline(15, 15);
    raster::ellipse(outline, 1, 1, 13, 13, black, 1, 0);
    PixelBuffer disc(15, 15);
    raster::ellipse(disc, 13, 13, 1, 1, black, 1, black);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 15; ++x) {
            if (outline.pixel(x, y) == black) {
                EXPECT_EQ(disc.pixel(x, y), black) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(picture(disc), rows({"...............",
                                   ".....#####.....",
                                   "...#########...",
                                   "..###########..",
                                   "..###########..",
                                   ".#############.",
                                   ".#############.",
                                   ".#############.",
                                   ".#############.",
                                   ".#############.",
                                   "..###########..",
                                   "..###########..",
                                   "...#########...",
                                   ".....#####.....",
                                   "..............."}));
    EXPECT_EQ(raster::ellipse(disc, 10, 10, 20, 20, black, 1, black), (PixelRect{10, 10, 14, 14}));
}

TEST(CPColorTable, IndexesGiveTheSixteenColours)
{
    const CPColor expected[16] = {
        {0, 0, 0},       {0, 0, 191},   {0, 191, 0},   {0, 191, 191}, {191, 0, 0},
        {191, 0, 191},   {191, 191, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},
        {0, 255, 0},     {0, 255, 255}, {255, 0, 0},   {255, 0, 255}, {255, 255, 0},
        {255, 255, 255}};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(CPColor::toRGB(i), expected[i]) << i;
        EXPECT_FALSE(CPColor::toRGB(i).isNone()) << i;
    }
    EXPECT_EQ(CPColor::toRGB(4).argb(), 0xFFBF0000u);
    EXPECT_TRUE(CPColor::toRGB(-1).isNone());
}

TEST(CPColorTable, TheNamesPickTheirColours)
{
    const struct {
        int index;
        CPColor colour;
    } named[] = {
        {cpcolor::black, {0, 0, 0}},          {cpcolor::blue, {0, 0, 191}},       {cpcolor::green, {0, 191, 0}},
        {cpcolor::red, {191, 0, 0}},          {cpcolor::lightGray, {192, 192, 192}}, {cpcolor::lightGreen, {0, 255, 0}},
        {cpcolor::lightRed, {255, 0, 0}},     {cpcolor::lightMagenta, {255, 0, 255}}, {cpcolor::yellow, {255, 255, 0}},
        {cpcolor::white, {255, 255, 255}},
    };
    for (const auto& n : named) EXPECT_EQ(CPColor::toRGB(n.index), n.colour) << n.index;
    EXPECT_TRUE(CPColor::toRGB(cpcolor::none).isNone());
}

TEST(CPColorTable, IndexOutsideTheTableIsNoColour)
{
#ifdef NDEBUG
    EXPECT_TRUE(CPColor::toRGB(16).isNone());
    EXPECT_TRUE(CPColor::toRGB(-2).isNone());
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CPColor::toRGB(16), "colour index");
#endif
}

// A new buffer holds its fill colour in every pixel, a large one (filled on several
// threads) to its last; its copies too.
TEST(PixelBufferFill, EveryPixelOfANewBufferHoldsTheFill)
{
    const struct {
        int width, height;
    } sizes[] = {{0, 0}, {1, 1}, {7, 3}, {512, 512}, {2829, 1080}, {1, 700001}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const PixelBuffer buf(size.width, size.height, 0xFF123456u);
        const PixelBuffer copy = buf;
        const std::size_t count = std::size_t(size.width) * std::size_t(size.height);
        EXPECT_EQ(std::count(buf.data(), buf.data() + count, 0xFF123456u), std::ptrdiff_t(count));
        EXPECT_EQ(std::count(copy.data(), copy.data() + count, 0xFF123456u), std::ptrdiff_t(count));
    }
}

}  // namespace
