#include "platform/cp_canvas.h"

#include "platform/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace {

// trunc toward zero; values beyond any screen are held at a far-off pixel instead of
// overflowing the conversion.
int truncToPixel(double v)
{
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
    pixels_ = PixelBuffer(width, height);
    if (scale_ > 1) device_ = PixelBuffer(width * scale_, height * scale_);
    for (PatternEnd& end : patternEnds_) end = {};
    changed(pixels_.bounds());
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
    return truncToPixel((x - left_) * (width() - 1) / (right_ - left_) + 0.5);
}

int CPCanvas::toRow(double y) const
{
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

void CPCanvas::setDeviceScale(int scale)
{
    scale_ = std::max(scale, 1);
    if (scale_ > 1) {
        device_ = PixelBuffer(width() * scale_, height() * scale_);
        // Whatever the canvas holds already, pixel-doubled; drawing from now on is sharp.
        for (int y = 0; y < device_.height(); ++y)
            for (int x = 0; x < device_.width(); ++x)
                device_.setPixel(x, y, pixels_.pixel(x / scale_, y / scale_));
    }
}

PixelRect CPCanvas::deviceBox(int x1, int y1, int x2, int y2) const
{
    return {std::min(x1, x2) * scale_, std::min(y1, y2) * scale_, std::max(x1, x2) * scale_ + scale_ - 1,
            std::max(y1, y2) * scale_ + scale_ - 1};
}

void CPCanvas::_draw(int x, int y)
{
    if (penStyle_ != PenStyle::solid) {
        drawPatterned(x, y);
        return;
    }
    const PixelRect r = raster::line(pixels_, x_, y_, x, y, pen_.argb(), penWidth_);
    if (scale_ > 1) {
        // A level or upright line covers the device pixels of the pixels it covers, so that
        // what one draws another erases exactly; a slanted one is drawn anew, smoother.
        if (x_ == x || y_ == y) {
            if (!r.isEmpty())
                device_.fill(deviceBox(r.left, r.top, r.right, r.bottom), pen_.argb());
        } else {
            raster::line(device_, dev(x_), dev(y_), dev(x), dev(y), pen_.argb(), penWidth_ * scale_);
        }
    }
    _move(x, y);
    changed(r);
}

void CPCanvas::drawPatterned(int x, int y)
{
    const std::vector<int> pattern = penStyle_ == PenStyle::dashes ? std::vector<int>{5 * penWidth_, 3 * penWidth_}
                                                                   : std::vector<int>{penWidth_, 2 * penWidth_};
    PatternEnd& end = patternEnds_[int(penStyle_)];
    if (end.x != x_ || end.y != y_) end.phase = 0;
    int phase = end.phase;
    const PixelRect r = raster::patternedLine(pixels_, x_, y_, x, y, pen_.argb(), penWidth_, pattern, phase);
    if (scale_ > 1) {
        std::vector<int> devicePattern = pattern;
        for (int& piece : devicePattern) piece *= scale_;
        int devicePhase = end.phase * scale_;
        raster::patternedLine(device_, dev(x_), dev(y_), dev(x), dev(y), pen_.argb(), penWidth_ * scale_,
                              devicePattern, devicePhase);
    }
    end = {x, y, phase};
    _move(x, y);
    changed(r);
}

void CPCanvas::penStyle(PenStyle style) { penStyle_ = style; }

void CPCanvas::_rectangle(int x1, int y1, int x2, int y2)
{
    if (scale_ > 1) {
        const PixelRect b = deviceBox(x1, y1, x2, y2);
        raster::rectangle(device_, b.left, b.top, b.right, b.bottom, pen_.argb(), penWidth_ * scale_, fill_.argb());
    }
    changed(raster::rectangle(pixels_, x1, y1, x2, y2, pen_.argb(), penWidth_, fill_.argb()));
}

void CPCanvas::_ellipse(int x1, int y1, int x2, int y2)
{
    if (scale_ > 1) {
        const PixelRect b = deviceBox(x1, y1, x2, y2);
        raster::ellipse(device_, b.left, b.top, b.right, b.bottom, pen_.argb(), penWidth_ * scale_, fill_.argb());
    }
    changed(raster::ellipse(pixels_, x1, y1, x2, y2, pen_.argb(), penWidth_, fill_.argb()));
}

void CPCanvas::clear(CPColor colour)
{
    for (PatternEnd& end : patternEnds_) end = {};
    const CPColor c = colour.isNone() ? CPColor(255, 255, 255) : colour;
    pixels_.fill(pixels_.bounds(), c.argb());
    if (scale_ > 1)
        device_.fill(device_.bounds(), c.argb());
    changed(pixels_.bounds());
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
    return double(h - 1) * w / h;
}

void CPCanvas::textFont(const char* face, double height, double width)
{
    const double unit = defaultUnit();
    font_.face = face ? face : "";
    font_.cellHeight = truncToPixel(height * unit);
    font_.averageWidth = width != 0.0 ? truncToPixel(width * unit) : 0;
    font_.size = textface::sizeForCell(font_.cellHeight);
}

void CPCanvas::textWeight(int weight) { font_.weight = weight; }

void CPCanvas::textSize(int size) { font_.size = std::max(size, 1); }

void CPCanvas::fitText(const textface::Room& room)
{
    FontSpec trial = font_;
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
    const PixelRect r = renderer_.draw(pixels_, font_, x_, y_, s, CPColor(0, 0, 0), background_);
    if (scale_ > 1)
        drawDeviceText(s, e);
    x_ += e.advance;
    changed(r);
}

void CPCanvas::drawDeviceText(const char* s, const TextExtent& e)
{
    // The text's cell box in the layout's pixels, scaled: the device text keeps to it.
    const PixelRect box = PixelRect{x_ * scale_, (y_ - e.ascent) * scale_, (x_ + e.advance) * scale_ - 1,
                                    (y_ + e.descent) * scale_ - 1}
                              .intersected(device_.bounds());
    if (box.isEmpty())
        return;
    if (!background_.isNone())
        device_.fill(box, background_.argb());
    FontSpec big = font_;
    big.size = drawnSize(font_) * scale_;
    constexpr std::uint32_t paper = 0x00FF00FFu;  // not a colour the canvas draws
    PixelBuffer glyphs(box.width(), box.height(), paper);
    renderer_.draw(glyphs, big, x_ * scale_ - box.left, y_ * scale_ - box.top, s, CPColor(0, 0, 0), CPColor());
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
    const PixelRect c = r.intersected(pixels_.bounds());
    if (!c.isEmpty() && listener_)
        listener_(c);
}
