/*
 * Draws into a buffer of layout pixels and, once setDeviceSize() has given a different size,
 * repeats each drawing in a second buffer at the device's resolution. User-unit calls are turned
 * into pixels and passed to the underscore operations. Lines and texts start at the shared current
 * position and move it on, while rectangles and ellipses leave it alone. Each drawing ends in
 * changed(), which tells the listener the touched area in layout pixels, also when a device copy
 * is kept.
 */
#include "platform/cp_canvas.h"

#include "platform/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace {

// trunc toward zero; values beyond any screen are held at a far-off pixel instead of
// overflowing the conversion.
int truncToPixel(double v)
{
    // The clamp comes before the conversion because converting a double outside int's range is
    // undefined; NaN passes through a clamp, so it is handled apart.
    constexpr double far = 1 << 30;
    if (std::isnan(v))
        return 0;
    return int(std::trunc(std::clamp(v, -far, far)));
}

}  // namespace

CPCanvas::CPCanvas(int width, int height, TextRenderer& renderer)
    : pixels_(width, height), renderer_(renderer)
{
}

void CPCanvas::resize(int width, int height)
{
    // The device copy keeps its ratio to the layout's pixels.
    if (devicePixelsApart_)
        device_ = PixelBuffer(int(std::lround(double(width) * device_.width() / pixels_.width())),
                              int(std::lround(double(height) * device_.height() / pixels_.height())));
    // Replaced only after device_, whose new size is worked out from the old one: 100 pixels on
    // 150 device pixels, resized to 200, give 300.
    pixels_ = PixelBuffer(width, height);
    for (PatternEnd& end : patternEnds_) end = {};
    changed(pixels_.bounds());
    // Set after changed(), which puts it to false.
    blank_ = true;
}

void CPCanvas::window(double left, double right, double bottom, double top)
{
    left_ = left;
    right_ = right;
    bottom_ = bottom;
    top_ = top;
    hasUserWindow_ = true;
}

int CPCanvas::toColumn(double x) const
{
    // The left edge falls on column 0 and the right edge on column W - 1. With W = 101 and a
    // window from 0 to 10, x = 2.54 gives 25.4 + 0.5, so column 25. Truncation goes toward zero,
    // so a position up to nearly 1.5 pixels left of the window still lands on column 0.
    return truncToPixel((x - left_) * (width() - 1) / (right_ - left_) + 0.5);
}

int CPCanvas::toRow(double y) const
{
    // Measured down from the top edge, since user y grows upward and rows grow downward.
    return truncToPixel((top_ - y) * (height() - 1) / (top_ - bottom_) + 0.5);
}

double CPCanvas::pixelsPerUnitX() const { return (width() - 1) / (right_ - left_); }
double CPCanvas::pixelsPerUnitY() const { return (height() - 1) / (top_ - bottom_); }

void CPCanvas::move(double x, double y) { _move(toColumn(x), toRow(y)); }
void CPCanvas::draw(double x, double y) { _draw(toColumn(x), toRow(y)); }

void CPCanvas::_move(int x, int y)
{
    x_ = x;
    y_ = y;
}

void CPCanvas::setDeviceSize(int deviceWidth, int deviceHeight)
{
    // A size that is not positive, or equals the layout's, ends the separate copy; device_ then
    // shrinks to a placeholder that devicePixels() does not hand out.
    devicePixelsApart_ = deviceWidth > 0 && deviceHeight > 0 && (deviceWidth != width() || deviceHeight != height());
    if (!devicePixelsApart_) {
        device_ = PixelBuffer(1, 1);
        return;
    }
    device_ = PixelBuffer(deviceWidth, deviceHeight);
    // Whatever the canvas holds already, pixel by pixel; drawing from now on is sharp.
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            device_.fill(deviceRect({x, y, x, y}), pixels_.pixel(x, y));
}

namespace {

// floor((2 v n + d) / 2 d): v in pixels of a length d, in device pixels of a length n.
int scaled(int v, int n, int d)
{
    // Rounds v * n / d to the nearest whole number, halves upward. With n = 150 and d = 100,
    // pixels 0, 1, 2 and 3 start at 0, 2, 3 and 5. The product is formed in long long so that it
    // does not overflow int.
    const long long num = 2LL * v * n + d, den = 2LL * d;
    // Integer division truncates toward zero, so a negative numerator is rounded down by hand: v =
    // -2 in that example gives -500 / 200, which becomes -3.
    return int(num >= 0 ? num / den : -((-num + den - 1) / den));
}

}  // namespace

int CPCanvas::deviceColumn(int x) const
{
    return devicePixelsApart_ ? scaled(x, device_.width(), width()) : x;
}

int CPCanvas::deviceRow(int y) const
{
    return devicePixelsApart_ ? scaled(y, device_.height(), height()) : y;
}

PixelRect CPCanvas::deviceRect(const PixelRect& r) const
{
    if (r.isEmpty()) return {};
    // Edges are inclusive: a pixel ends just before the next one starts, so neighbouring pixels
    // neither overlap nor leave a gap.
    return {deviceColumn(r.left), deviceRow(r.top), deviceColumn(r.right + 1) - 1, deviceRow(r.bottom + 1) - 1};
}

PixelRect CPCanvas::deviceBox(int x1, int y1, int x2, int y2) const
{
    // The corners may come in any order.
    return deviceRect({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

int CPCanvas::deviceWidthAcross(int n, bool columns) const
{
    const double ratio = columns ? double(device_.width()) / width() : double(device_.height()) / height();
    // The small addition keeps a product that falls just short of a whole number from losing a
    // device pixel. Three pixels at 1.5 give 4, and a width never falls below 1.
    return std::max(1, int(std::floor(n * ratio + 1e-9)));
}

void CPCanvas::drawDeviceLine(const PixelRect& r, bool level)
{
    // A level line: its columns' device columns, and from its top row down its width in
    // device rows; an upright one likewise across. Beside it, what the pixels' span leaves
    // (none at a whole ratio) is the line's where the pixel next to it, beyond the line or
    // before it, has the line's colour.
    const std::uint32_t pen = pen_.argb();
    const PixelRect span = deviceRect(r);
    if (level) {
        // At 1.5, row 0 spans device rows 0 and 1, and a one-pixel line there takes only row 0.
        const int bottom = std::min(span.bottom, span.top + deviceWidthAcross(r.height(), false) - 1);
        device_.fill({span.left, span.top, span.right, bottom}, pen);
        for (int x = r.left; x <= r.right; ++x) {
            const PixelRect columns = deviceRect({x, r.top, x, r.top});
            // The neighbours are read from pixels_, so the line must already be drawn there when
            // this is called.
            if (bottom < span.bottom && r.bottom + 1 < height() && pixels_.pixel(x, r.bottom + 1) == pen)
                device_.fill({columns.left, bottom + 1, columns.right, span.bottom}, pen);
            // Closes the gap that a one-pixel line in the row above left under itself. At 1.5,
            // with rows 0 and 1 in one colour, above is 1 and span.top is 2, so device row 1 is
            // filled.
            if (r.top > 0 && pixels_.pixel(x, r.top - 1) == pen) {
                const int above = deviceRow(r.top - 1) + deviceWidthAcross(1, false);
                if (above < span.top) device_.fill({columns.left, above, columns.right, span.top - 1}, pen);
            }
        }
    } else {
        // The same as for a level line, with columns and rows exchanged.
        const int right = std::min(span.right, span.left + deviceWidthAcross(r.width(), true) - 1);
        device_.fill({span.left, span.top, right, span.bottom}, pen);
        for (int y = r.top; y <= r.bottom; ++y) {
            const PixelRect rows = deviceRect({r.left, y, r.left, y});
            if (right < span.right && r.right + 1 < width() && pixels_.pixel(r.right + 1, y) == pen)
                device_.fill({right + 1, rows.top, span.right, rows.bottom}, pen);
            if (r.left > 0 && pixels_.pixel(r.left - 1, y) == pen) {
                const int before = deviceColumn(r.left - 1) + deviceWidthAcross(1, true);
                if (before < span.left) device_.fill({before, rows.top, span.left - 1, rows.bottom}, pen);
            }
        }
    }
}

void CPCanvas::_draw(int x, int y)
{
    if (penStyle_ != PenStyle::solid) {
        drawPatterned(x, y);
        return;
    }
    const PixelRect r = raster::line(pixels_, x_, y_, x, y, pen_.argb(), penWidth_);
    if (devicePixelsApart_) {
        // A level or upright line covers device pixels of the pixels it covers, so that
        // what one draws another erases exactly; a slanted one is drawn anew, smoother.
        if (x_ == x || y_ == y) {
            if (!r.isEmpty()) drawDeviceLine(r, y_ == y);
        } else {
            // Runs between the middles of the end pixels' device areas, so the slanted line is not
            // shifted toward their top-left corners.
            raster::line(device_, middleColumn(x_), middleRow(y_), middleColumn(x), middleRow(y), pen_.argb(),
                         deviceWidthAcross(penWidth_, true));
        }
    }
    _move(x, y);
    changed(r);
}

void CPCanvas::drawPatterned(int x, int y)
{
    // Lengths of the drawn and the left-out piece: with a pen 2 wide, dashes are 10 on and 6 off,
    // dots 2 on and 4 off.
    const std::vector<int> pattern = penStyle_ == PenStyle::dashes ? std::vector<int>{5 * penWidth_, 3 * penWidth_}
                                                                   : std::vector<int>{penWidth_, 2 * penWidth_};
    PatternEnd& end = patternEnds_[int(penStyle_)];
    // A line that starts anywhere but at this style's last end begins the pattern afresh.
    if (end.x != x_ || end.y != y_) end.phase = 0;
    // A copy, so that end.phase still holds the starting phase when the device's phase is derived
    // from it below.
    int phase = end.phase;
    const PixelRect r = raster::patternedLine(pixels_, x_, y_, x, y, pen_.argb(), penWidth_, pattern, phase);
    if (devicePixelsApart_) {
        const double ratio = double(device_.width()) / width();
        std::vector<int> devicePattern = pattern;
        // At 1.5 and pen width 1, dashes of 5 and 3 become 8 and 5. No piece may shrink to
        // nothing.
        for (int& piece : devicePattern) piece = std::max(1, int(std::lround(piece * ratio)));
        // Scaled anew from the layout's phase for each line, so rounding does not add up along a
        // curve.
        int devicePhase = int(std::lround(end.phase * ratio));
        raster::patternedLine(device_, middleColumn(x_), middleRow(y_), middleColumn(x), middleRow(y), pen_.argb(),
                              deviceWidthAcross(penWidth_, true), devicePattern, devicePhase);
    }
    end = {x, y, phase};
    _move(x, y);
    changed(r);
}

void CPCanvas::penStyle(PenStyle style) { penStyle_ = style; }

void CPCanvas::_rectangle(int x1, int y1, int x2, int y2)
{
    if (devicePixelsApart_) {
        // The box covers the corner pixels' whole device areas, so the outline reaches their outer
        // edges.
        const PixelRect b = deviceBox(x1, y1, x2, y2);
        raster::rectangle(device_, b.left, b.top, b.right, b.bottom, pen_.argb(), deviceWidthAcross(penWidth_, true),
                          fill_.argb());
    }
    changed(raster::rectangle(pixels_, x1, y1, x2, y2, pen_.argb(), penWidth_, fill_.argb()));
}

void CPCanvas::_ellipse(int x1, int y1, int x2, int y2)
{
    if (devicePixelsApart_) {
        const PixelRect b = deviceBox(x1, y1, x2, y2);
        raster::ellipse(device_, b.left, b.top, b.right, b.bottom, pen_.argb(), deviceWidthAcross(penWidth_, true),
                        fill_.argb());
    }
    changed(raster::ellipse(pixels_, x1, y1, x2, y2, pen_.argb(), penWidth_, fill_.argb()));
}

void CPCanvas::clear(CPColor colour)
{
    // A pattern does not carry on across a clear.
    for (PatternEnd& end : patternEnds_) end = {};
    // A canvas has no transparent state, so no colour clears to white.
    const CPColor c = colour.isNone() ? CPColor(255, 255, 255) : colour;
    const bool white = c.argb() == PixelBuffer::white;
    if (!(blank_ && white)) {
        pixels_.fill(pixels_.bounds(), c.argb());
        if (devicePixelsApart_)
            device_.fill(device_.bounds(), c.argb());
    }
    // Reported even when the fill was skipped, so the listener hears of each clear.
    changed(pixels_.bounds());
    // Must follow changed(), which resets the flag.
    blank_ = white;
}

void CPCanvas::bkColor(CPColor colour) { background_ = colour; }
void CPCanvas::penColor(CPColor colour) { pen_ = colour; }
void CPCanvas::penWidthM(int width) { penWidth_ = std::max(width, 1); }
void CPCanvas::fillColor(CPColor colour) { fill_ = colour; }

double CPCanvas::defaultUnit() const
{
    const int w = width();
    const int h = height();
    if (w >= h)
        return h - 1;
    // A canvas of 100 x 200 gives 199 * 100 / 200 = 99.5, and one of 640 x 480 gives 479.
    return double(h - 1) * w / h;
}

void CPCanvas::textFont(const char* face, double height, double width)
{
    const double unit = defaultUnit();
    font_.face = face ? face : "";
    font_.cellHeight = truncToPixel(height * unit);
    font_.averageWidth = width != 0.0 ? truncToPixel(width * unit) : 0;
    // Overwrites the size, so textSize() and fitText() take effect only when called after this.
    font_.size = textface::sizeForCell(font_.cellHeight);
}

void CPCanvas::textWeight(int weight) { font_.weight = weight; }

void CPCanvas::textSize(int size) { font_.size = std::max(size, 1); }

void CPCanvas::fitText(const textface::Room& room)
{
    FontSpec trial = font_;
    // Sizes are tried on a copy; font_ changes only when the result is known.
    font_.size = textface::fitSize(drawnSize(font_), room, [&](const std::string& s, int size) {
        trial.size = size;
        return renderer_.measure(trial, s).advance;
    });
}

void CPCanvas::text(const char* s)
{
    if (!s || !*s)
        return;
    const TextExtent e = renderer_.measure(font_, s);
    // Texts are black whatever the pen's colour is.
    const PixelRect r = renderer_.draw(pixels_, font_, x_, y_, s, CPColor(0, 0, 0), background_);
    if (devicePixelsApart_)
        drawDeviceText(s, e);
    // Moved only now, because drawDeviceText() reads x_ as the text's start.
    x_ += e.advance;
    changed(r);
}

void CPCanvas::drawDeviceText(const char* s, const TextExtent& e)
{
    // The text's cell box in the layout's pixels, scaled: the device text keeps to it.
    const PixelRect box =
        deviceRect({x_, y_ - e.ascent, x_ + e.advance - 1, y_ + e.descent - 1}).intersected(device_.bounds());
    if (box.isEmpty())
        return;
    if (!background_.isNone())
        device_.fill(box, background_.argb());
    FontSpec big = font_;
    const double scale = double(device_.height()) / height();
    big.size = std::max(1, int(std::lround(drawnSize(font_) * scale)));
    // Zero stays zero, as textFont() stores it when no width is asked for.
    if (big.averageWidth > 0) big.averageWidth = std::max(1, int(std::lround(big.averageWidth * scale)));
    // The glyphs' advances, each rounded at the device's size, can add up to more than the
    // scaled box, which would cut off the text's end (the colon of a panel's label): a
    // smaller size keeps the whole text inside it.
    const int room = deviceColumn(x_ + e.advance) - deviceColumn(x_);
    while (big.size > 1 && renderer_.measure(big, s).advance > room) --big.size;
    // Glyphs go to a scratch buffer of the clipped box's size first, so that nothing can land
    // outside the box; pixels still of this colour are then left out of the copy.
    constexpr std::uint32_t paper = 0x00FF00FFu;  // not a colour the canvas draws
    PixelBuffer glyphs(box.width(), box.height(), paper);
    // Drawn without a background, since the box has been filled already. The start is relative to
    // the clipped box and is negative when the text begins left of the canvas.
    renderer_.draw(glyphs, big, deviceColumn(x_) - box.left, deviceRow(y_) - box.top, s, CPColor(0, 0, 0), CPColor());
    for (int y = 0; y < glyphs.height(); ++y)
        for (int x = 0; x < glyphs.width(); ++x)
            if (glyphs.pixel(x, y) != paper)
                device_.setPixel(box.left + x, box.top + y, glyphs.pixel(x, y));
}

void CPCanvas::setChangeListener(std::function<void(const PixelRect&)> listener)
{
    listener_ = std::move(listener);
}

void CPCanvas::changed(const PixelRect& r)
{
    // Cleared even when the rectangle turns out empty, which at worst costs one needless fill in
    // clear().
    blank_ = false;
    const PixelRect c = r.intersected(pixels_.bounds());
    if (!c.isEmpty() && listener_)
        listener_(c);
}
