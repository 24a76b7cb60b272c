/*
 * Draws on small canvases and checks the result: the pixels as text pictures, the current
 * position, the rectangles reported as changed, and the finer device pixels. Drawing calls depend
 * on state left by earlier ones, such as pen, fill, font and position, so the order of calls in a
 * test matters. Further tests check the conversion from user coordinates to pixels and the choice
 * of font size. Names with a leading underscore take pixels, while move and draw take user
 * coordinates.
 */
#include "picture.h"

#include "platform/cp_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr std::uint32_t white = 0xFFFFFFFFu;
const CPColor greyColour = CPColor::toRGB(cpcolor::lightGray);

// A canvas that records each reported change in order. The listener holds a pointer to this
// object, so the canvas must stay where it was made. The recorded rectangles include their right
// and bottom edges.
struct Canvas : CPCanvas {
    Canvas(int w, int h) : CPCanvas(w, h, defaultTextRenderer())
    {
        setChangeListener([this](const PixelRect& r) { changes.push_back(r); });
    }
    std::vector<PixelRect> changes;
};

TEST(CanvasLines, DrawContinuesFromTheCurrentPositionAndLeavesOutItsEnd)
{
    Canvas c(8, 6);
    c._move(1, 1);
    c._draw(5, 1);
    c._draw(5, 4);
    c._draw(5, 4);  // zero length: nothing
    // The first line paints columns 1 to 4 and the second starts at the corner (5,1), so no pixel
    // is missing or painted twice. The end (5,4) stays white although the position is there.
    EXPECT_EQ(picture(c.pixels()),
              rows({"........", ".#####..", ".....#..", ".....#..", "........", "........"}));
    EXPECT_EQ(c.currentX(), 5);
    EXPECT_EQ(c.currentY(), 4);
    // The line of zero length reports nothing, so there are two changes for three calls.
    EXPECT_EQ(c.changes, (std::vector<PixelRect>{{1, 1, 4, 1}, {5, 1, 5, 3}}));
}

TEST(CanvasLines, PenColourAndWidthApplyToTheLinesThatFollow)
{
    Canvas c(9, 6);
    c.penColor(CPColor::toRGB(cpcolor::lightRed));
    // Width 5 around column 4 covers columns 2 to 6.
    c.penWidthM(5);
    c._move(4, 5);
    c._draw(4, 2);
    c.penColor(CPColor::toRGB(cpcolor::white));
    c._move(4, 1);
    c._draw(4, 2);  // a white stroke over the bar's top, both ends painted
    c.penWidthM(1);
    c.penColor(CPColor::toRGB(cpcolor::black));
    c._move(0, 0);
    // Back at width 1 the end is left out again: columns 0 to 2 are painted, not 3.
    c._draw(3, 0);
    EXPECT_EQ(picture(c.pixels()), rows({"###......", ".........", ".........", "..rrrrr..",
                                         "..rrrrr..", "..rrrrr.."}));
}

TEST(CanvasShapes, RectangleAndEllipseUsePenOutlineAndFillInside)
{
    Canvas c(14, 5);
    // The corners may come in any order, and both belong to the shape: this one covers columns 0
    // to 4 and rows 0 to 3.
    c._rectangle(4, 3, 0, 0);  // default pen black, fill light grey
    c.fillColor(CPColor::toRGB(cpcolor::lightRed));
    c._ellipse(6, 1, 9, 3);
    c.fillColor(CPColor());  // no fill: the inside is left alone
    c._rectangle(13, 4, 10, 0);
    EXPECT_EQ(picture(c.pixels()), rows({"#####.....####", "#ooo#..##.#..#", "#ooo#.#rr##..#",
                                         "#####..##.#..#", "..........####"}));
    // The change is reported with its corners in order, though the call gave right and bottom
    // first.
    EXPECT_EQ(c.changes.back(), (PixelRect{10, 0, 13, 4}));
}

TEST(CanvasShapes, ShapesOutsideTheCanvasReportNoChange)
{
    Canvas c(8, 6);
    c._ellipse(20, 20, 30, 30);
    // Ends at column and row -1, one pixel short of the canvas, so a clipping error of one pixel
    // would show.
    c._rectangle(-9, -9, -1, -1);
    c._move(-5, 3);
    c._draw(-1, 3);
    EXPECT_TRUE(c.changes.empty());
    EXPECT_EQ(picture(c.pixels()), rows({"........", "........", "........", "........",
                                         "........", "........"}));
}

TEST(CanvasClear, ClearsToTheColourOrToWhiteForNone)
{
    Canvas c(4, 3);
    c.clear(greyColour);
    EXPECT_EQ(picture(c.pixels()), rows({"oooo", "oooo", "oooo"}));
    c.clear(CPColor());
    EXPECT_EQ(picture(c.pixels()), rows({"....", "....", "...."}));
    c.clear();
    // The last clear finds a canvas that is already white and still reports the whole area.
    EXPECT_EQ(c.changes, (std::vector<PixelRect>(3, PixelRect{0, 0, 3, 2})));
}

// A clear to white after any drawing leaves the canvas white, the device copy too, also
// where a clear to white had nothing to do (a canvas white since it was made or resized).
TEST(CanvasClear, WhiteAfterEveryKindOfDrawing)
{
    // Each entry leaves at least one pixel that is not white. The lambdas capture nothing, so they
    // fit a plain function pointer.
    const struct {
        const char* name;
        void (*draw)(CPCanvas&);
    } drawings[] = {
        {"line", [](CPCanvas& c) { c._move(0, 1); c._draw(5, 1); }},
        {"rectangle", [](CPCanvas& c) { c._rectangle(1, 0, 4, 2); }},
        {"ellipse", [](CPCanvas& c) { c._ellipse(0, 0, 5, 3); }},
        {"dashes", [](CPCanvas& c) { c.penStyle(CPCanvas::PenStyle::dashes); c._move(0, 2); c._draw(6, 2); }},
        {"text", [](CPCanvas& c) { c.textFont("", 3, 0); c._move(0, 3); c.text("Hi"); }},
        {"grey clear", [](CPCanvas& c) { c.clear(greyColour); }},
        {"resize and line", [](CPCanvas& c) { c.resize(7, 5); c._move(0, 0); c._draw(6, 4); }},
    };
    for (const auto& d : drawings) {
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(std::string(d.name) + " at " + std::to_string(scale));
            Canvas c(7, 5);
            c.setDeviceScale(scale);
            // Clears a canvas that is still white, so that the clear after the drawing is tested
            // with this one before it.
            c.clear(CPColor());
            d.draw(c);
            // Without a visible drawing the final check would prove nothing. 35 is 7 x 5, and the
            // resize entry keeps that size.
            ASSERT_NE(std::count(c.pixels().data(), c.pixels().data() + 35, white), 35);
            c.clear(CPColor::toRGB(cpcolor::white));
            EXPECT_EQ(std::count(c.pixels().data(), c.pixels().data() + 35, white), 35);
            const PixelBuffer& device = c.devicePixels();
            const std::size_t n = std::size_t(device.width()) * std::size_t(device.height());
            EXPECT_EQ(std::count(device.data(), device.data() + n, white), std::ptrdiff_t(n));
        }
    }
}

struct Mapping {
    double x, y;
    int column, row;
};

// Columns and rows are checked independently, so each table line tests one x and one y.
void expectMapping(CPCanvas& c, const std::vector<Mapping>& table)
{
    for (const Mapping& m : table) {
        EXPECT_EQ(c.toColumn(m.x), m.column) << "x = " << m.x;
        EXPECT_EQ(c.toRow(m.y), m.row) << "y = " << m.y;
    }
}

TEST(CanvasUserCoordinates, EntropyGraphWindow)
{
    CPCanvas c(738, 384, defaultTextRenderer());
    // The arguments are left, right, bottom, top. Rows count downwards, so the top value 73.5
    // lands on row 0. A column is (x + 20000) * 737 / 230000 + 0.5, truncated: x = 0 gives 64.09 +
    // 0.5, so 64.
    c.window(-20000, 210000, -7, 73.5);
    expectMapping(c, {
        {-20000, 73.5, 0, 0},
        {210000, -7, 737, 383},
        {95000, 33.25, 369, 192},  // the centre: 368.5 and 191.5 round up
        {0, 0, 64, 350},
        {-20400, 73.6, 0, 0},      // -0.78 truncates toward zero, not down to -1
        {-21000, 74.5, -2, -4},    // -2.7 and -4.26 truncate to -2 and -4
    });
    // The scale uses the width less one, 737, because the window's edges fall on the first and
    // last pixel.
    EXPECT_DOUBLE_EQ(c.pixelsPerUnitX(), 737.0 / 230000.0);
    EXPECT_DOUBLE_EQ(c.pixelsPerUnitY(), 383.0 / 80.5);
}

TEST(CanvasUserCoordinates, BoltzmannGraphWindow)
{
    CPCanvas c(738, 384, defaultTextRenderer());
    c.window(-1, 11, -8, 84);
    // A column is (x + 1) * 737 / 12 + 0.5, truncated: 10.2 gives 687.87 + 0.5, so 688. For y = -1
    // the row is 85 * 383 / 92 + 0.5 = 354.36, so 354.
    expectMapping(c, {
        {-1, 84, 0, 0},
        {11, -8, 737, 383},
        {5, 38, 369, 192},
        {0, 0, 61, 350},
        {10.2, -1, 688, 354},
    });
}

TEST(CanvasUserCoordinates, MoveAndDrawConvertThenDrawInPixels)
{
    Canvas c(11, 6);
    // One unit is one pixel here. The point (9.6, 4.6) becomes column 10, row 0, and y = 1.4
    // becomes row 4, which stays unpainted as the end of the line.
    c.window(0, 10, 0, 5);
    c.move(0, 0);
    c.draw(4, 0);
    c.move(9.6, 4.6);
    c.draw(9.6, 1.4);
    EXPECT_EQ(picture(c.pixels()), rows({"..........#", "..........#", "..........#",
                                         "..........#", "...........", "####......."}));
    EXPECT_EQ(c.currentX(), 10);
    EXPECT_EQ(c.currentY(), 4);
}

// A grey canvas with a bold font. Grey tells untouched pixels from both the white text background
// and the black ink. The clear is the first recorded change, so a text's change comes second.
class CanvasText : public ::testing::Test {
protected:
    CanvasText() : c(60, 30)
    {
        c.textFont("MS Sans Serif", 0.5, 0.0);
        c.textWeight(700);
        c.clear(greyColour);
    }

    // How many pixels of each kind the rows top..bottom and columns left..right hold.
    int count(std::uint32_t argb, int left, int top, int right, int bottom) const
    {
        // Both edges of the area are included; each comparison adds 0 or 1.
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                n += c.pixel(x, y) == argb;
        return n;
    }

    Canvas c;
};

TEST_F(CanvasText, OpaqueBackgroundFillsTheCellBoxAndMovesToTheEnd)
{
    // Spaces have no ink, so the whole box must show the background colour.
    const TextExtent e = defaultTextRenderer().measure(c.font(), "  ");
    ASSERT_GT(e.advance, 0);
    c._move(5, 20);
    c.text("  ");
    // The current position is on the baseline: the box reaches ascent rows above it, and descent
    // rows from row 20 on.
    const int top = 20 - e.ascent;
    const int bottom = 20 + e.descent - 1;
    const int right = 5 + e.advance - 1;
    const int boxPixels = e.advance * (e.ascent + e.descent);
    EXPECT_EQ(count(white, 5, top, right, bottom), boxPixels);
    // The same count over the whole canvas as inside the box means that no white lies elsewhere.
    EXPECT_EQ(count(white, 0, 0, 59, 29), boxPixels);  // nothing outside the box
    EXPECT_EQ(c.currentX(), 5 + e.advance);
    EXPECT_EQ(c.currentY(), 20);
    EXPECT_EQ(c.changes.back(), (PixelRect{5, top, right, bottom}));
}

TEST_F(CanvasText, NoBackgroundColourLeavesTheBackgroundTransparent)
{
    c.bkColor(CPColor());
    c._move(5, 20);
    c.text("1");
    const int black = count(0xFF000000u, 0, 0, 59, 29);
    EXPECT_GT(black, 0);
    // Black and grey together make up all 1800 pixels, so no blended shade is left at the edges of
    // the digit.
    EXPECT_EQ(black + count(greyColour.argb(), 0, 0, 59, 29), 60 * 30);  // only ink, no halo
    EXPECT_EQ(count(0xFF000000u, 0, 20, 59, 29), 0);  // the digit stands on the baseline
}

TEST_F(CanvasText, TheReportedChangeCoversAllInk)
{
    c.bkColor(CPColor());
    c._move(8, 16);
    c.text("jf");  // glyphs that reach past their advances
    ASSERT_EQ(c.changes.size(), 2u);  // the clear, then the text
    const PixelRect r = c.changes.back();
    const int black = count(0xFF000000u, 0, 0, 59, 29);
    EXPECT_GT(black, 0);
    // As many black pixels inside the reported rectangle as on the whole canvas means that no ink
    // lies outside it. A rectangle made from the advances alone could miss some.
    EXPECT_EQ(count(0xFF000000u, r.left, r.top, r.right, r.bottom), black);
}

TEST_F(CanvasText, ASecondTextContinuesTheFirst)
{
    c._move(2, 20);
    c.text("1");
    c.text("2");
    const int afterTwo = c.currentX();
    // The same settings in one call serve as the model: the second text must start where the first
    // ended and leave its ink alone.
    Canvas once(60, 30);
    once.textFont("MS Sans Serif", 0.5, 0.0);
    once.textWeight(700);
    once.clear(greyColour);
    once._move(2, 20);
    once.text("12");
    EXPECT_EQ(picture(c.pixels()), picture(once.pixels()));
    EXPECT_EQ(afterTwo, once.currentX());
}

struct FontCase {
    const char* window;
    int width, height;
    double fontHeight;
    int cellHeight;
};

// The cell height is the font height times the smaller side of the window, truncated. For 142 x
// 240 and 0.07 that is 9.94, so 9, and for 738 x 384 and 0.03 it is 11.52, so 11.
TEST(CanvasFont, CellHeightFollowsTheDefaultUnit)
{
    const FontCase cases[] = {
        {"Graphics 640x480", 430, 240, 0.03, 7},
        {"Results 640x480", 142, 240, 0.07, 9},
        {"Graphics 1024x768", 738, 384, 0.03, 11},
        {"Results 1024x768", 244, 384, 0.07, 17},
        {"System 1024x768", 984, 192, 0.15, 28},
    };
    for (const FontCase& f : cases) {
        SCOPED_TRACE(f.window);
        CPCanvas c(f.width, f.height, defaultTextRenderer());
        c.textFont("MS Sans Serif", f.fontHeight, 0.0);
        c.textWeight(700);
        EXPECT_EQ(c.font().cellHeight, f.cellHeight);
        EXPECT_EQ(c.font().averageWidth, 0);
        EXPECT_EQ(c.font().weight, 700);
        // The cell fits the height asked for, but no size below the legible one is drawn.
        const TextExtent e = defaultTextRenderer().measure(c.font(), "Time steps:");
        const int legible = textface::ascent(textface::minLegibleSize) + textface::descent(textface::minLegibleSize);
        // The drawn height may fall up to two rows short of the cell. Where the cell is smaller
        // than the legible height, both bounds meet at the legible height.
        EXPECT_LE(e.ascent + e.descent, std::max(f.cellHeight, legible));
        EXPECT_GE(e.ascent + e.descent, std::max(f.cellHeight - 2, legible));
    }
}

TEST(CanvasFont, BoldIsWiderThanNormal)
{
    FontSpec normal;
    // Both fonts share one cell height, so the weight alone makes the difference.
    normal.cellHeight = 17;
    FontSpec bold = normal;
    bold.weight = 700;
    TextRenderer& r = defaultTextRenderer();
    EXPECT_GT(r.measure(bold, "Entropy").advance, r.measure(normal, "Entropy").advance);
}

}  // namespace

// Screens whose ratio of device pixels to pixels is not whole: every line is the same
// whole number of device pixels wide wherever it lies, lines side by side make a solid
// area, and a line drawn over in white leaves nothing behind.
TEST(CanvasDevicePixels, LinesKeepOneWidthAtEveryRatio)
{
    constexpr int w = 16, h = 8;
    constexpr std::uint32_t black = 0xFF000000u;
    for (const double ratio : {1.25, 1.5, 2.5, 3.0}) {
        SCOPED_TRACE(ratio);
        // The expected line width is the ratio rounded down: 1, 1, 2 and 3 device pixels.
        const int across = int(ratio);
        // Handed out by pointer because the change listener refers to the canvas by address.
        auto canvas = [&] {
            auto c = std::make_unique<Canvas>(w, h);
            // Each ratio gives whole sizes, for example 20 x 10 at 1.25, so the rounding only
            // guards against floating-point error.
            c->setDeviceSize(int(std::lround(w * ratio)), int(std::lround(h * ratio)));
            return c;
        };
        auto count = [](const PixelBuffer& b, const PixelRect& r, std::uint32_t colour) {
            int n = 0;
            for (int y = r.top; y <= r.bottom; ++y)
                for (int x = r.left; x <= r.right; ++x) n += b.pixel(x, y) == colour;
            return n;
        };
        for (int x = 0; x < w; ++x) {
            auto c = canvas();
            c->_move(x, 1);
            c->_draw(x, h - 1);
            // The count after erasing reads through d again, so d must refer to the canvas's own
            // device buffer and not to a copy.
            const PixelBuffer& d = c->devicePixels();
            const int row = c->deviceRow(4);
            // Counting the full row finds stray pixels beside the line; the next check then fixes
            // where the line starts.
            EXPECT_EQ(count(d, {0, row, d.width() - 1, row}, black), across) << "upright line at " << x;
            EXPECT_EQ(count(d, {c->deviceColumn(x), row, c->deviceColumn(x) + across - 1, row}, black), across);
            c->penColor(CPColor(255, 255, 255));
            c->_move(x, 1);
            c->_draw(x, h - 1);
            EXPECT_EQ(count(d, d.bounds(), black), 0) << "erased at " << x;
        }
        // The same for level lines, probed at column 8, well inside the painted columns 1 to 14.
        for (int y = 0; y < h; ++y) {
            auto c = canvas();
            c->_move(1, y);
            c->_draw(w - 1, y);
            const PixelBuffer& d = c->devicePixels();
            const int column = c->deviceColumn(8);
            EXPECT_EQ(count(d, {column, 0, column, d.height() - 1}, black), across) << "level line at " << y;
        }
        // Drawn from both sides, because a line may have to close the gap to a neighbour on its
        // left or on its right. At ratio 1.25 eight columns take about 10 device pixels, more than
        // eight separate lines of one pixel would fill.
        for (const int step : {1, -1}) {
            auto c = canvas();
            for (int x = step > 0 ? 4 : 11; x >= 4 && x <= 11; x += step) {
                c->_move(x, 1);
                c->_draw(x, 7);
            }
            // Stops at row 6 because the lines leave out their end at row 7.
            const PixelRect band = c->deviceRect({4, 1, 11, 6});
            EXPECT_EQ(count(c->devicePixels(), band, black), band.width() * band.height()) << "a band drawn " << step;
        }
    }
}

// A text drawn at device pixels is a whole drawing of the text at some size, its end
// not cut off by the text's box (the glyphs' advances, each rounded at the device's
// size, can add up to more than the box scaled).
TEST(CanvasDevicePixels, TextsAreDrawnWhole)
{
    constexpr std::uint32_t black = 0xFF000000u, white = 0xFFFFFFFFu;
    // Gives the number of black pixels and the distance between the outermost ones. Neither
    // depends on where the text stands, so drawings at different places can be compared.
    auto inkOf = [](const PixelBuffer& b) {
        int n = 0, left = b.width(), right = -1;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixel(x, y) == black) {
                    ++n;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::tuple{n, right - left};
    };
    for (const char* text : {"Time steps:", "Temp. system 1:", "Gesamtentropie:", "Energy system 2:"})
        for (const double ratio : {1.25, 1.5, 2.0, 3.0}) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(ratio));
            Canvas c(160, 20);
            c.setDeviceSize(int(std::lround(160 * ratio)), int(std::lround(20 * ratio)));
            c.textFont("MS Sans Serif", 0.5, 0.0);
            c.textWeight(700);
            // Any shade other than pure black is ignored by inkOf, so the white ground does not
            // count.
            c.clear(CPColor(255, 255, 255));
            c._move(2, 15);
            c.text(text);
            const auto drawn = inkOf(c.devicePixels());
            FontSpec font = c.font();
            bool whole = false;
            // Tries font sizes until one gives the same ink. Four times the size drawn at ratio 1
            // leaves room above the largest ratio, 3.
            for (int size = 1; size <= 4 * drawnSize(c.font()) && !whole; ++size) {
                font.size = size;
                // Far larger than the text needs at the usual sizes, and the text starts away from
                // the edges, so the comparison drawing is not cut off. A clipped text on the
                // canvas would lack ink or width and match no size.
                PixelBuffer alone(1000, 100, white);
                defaultTextRenderer().draw(alone, font, 10, 70, text, CPColor(0, 0, 0), CPColor());
                whole = inkOf(alone) == drawn;
            }
            EXPECT_TRUE(whole);
        }
}
