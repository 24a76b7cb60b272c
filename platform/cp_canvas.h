#pragma once

#include "platform/cp_color.h"
#include "platform/pixel_buffer.h"
#include "platform/text_face.h"
#include "platform/text_renderer.h"

#include <algorithm>
#include <functional>

// The retained drawing surface of a child window. All drawing goes into its pixel
// buffer; the window repaints itself from it. Drawing never dispatches events.
//
// Device operations (leading underscore) take pixels of the client area, origin at the
// top-left pixel, y downward. After window(left, right, bottom, top) the user-unit
// operations move() and draw() map (x, y) to column
// trunc((x - left) * (W - 1) / (right - left) + 0.5) and row
// trunc((top - y) * (H - 1) / (top - bottom) + 0.5).
class CPCanvas {
public:
    CPCanvas(int width, int height, TextRenderer& renderer);

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    // A new size, all white; the pen, fill, font and user window stay as they were set
    // (a font set relative to the size is to be set again).
    void resize(int width, int height);

    // User coordinates.
    void window(double left, double right, double bottom, double top);
    void move(double x, double y);
    void draw(double x, double y);
    int toColumn(double x) const;
    int toRow(double y) const;
    double pixelsPerUnitX() const;  // (W - 1) / (right - left)
    double pixelsPerUnitY() const;  // (H - 1) / (top - bottom)

    // Device operations.
    void _move(int x, int y);
    void _draw(int x, int y);  // the end pixel is not painted (1-pixel pen)
    void _rectangle(int x1, int y1, int x2, int y2);
    void _ellipse(int x1, int y1, int x2, int y2);
    void clear(CPColor colour);
    void clear() { clear(bkColor()); }

    // Pen, fill and text settings.
    CPColor bkColor() const { return background_; }  // white until changed
    void bkColor(CPColor colour);  // none: texts leave their background transparent
    void penColor(CPColor colour);
    void penWidthM(int width);
    // The pen's pattern along its lines: solid, or pieces drawn and left out in turn, their
    // lengths in pen widths. A line that starts where the last of its pattern ended carries
    // the pattern on, so that a curve drawn piece by piece is dashed as one line.
    enum class PenStyle { solid, dashes, dots };
    void penStyle(PenStyle style);
    void fillColor(CPColor colour);
    // `height` in the canvas's default unit: H - 1 pixels when W >= H, else (H - 1) * W / H.
    void textFont(const char* face, double height, double width);
    void textWeight(int weight);
    // The size of the font's face in pixels per em, in place of the one its cell height gives.
    void textSize(int size);
    // Makes the font smaller where the layout leaves its texts less room than the size
    // the cell height gives.
    void fitText(const textface::Room& room);
    // Left end of the baseline at the current position; moves it to the text's end.
    void text(const char* s);

    // What the canvas holds, for the window and for tests.
    const PixelBuffer& pixels() const { return pixels_; }
    std::uint32_t pixel(int x, int y) const { return pixels_.pixel(x, y); }
    int currentX() const { return x_; }
    int currentY() const { return y_; }
    CPColor penColor() const { return pen_; }
    int penWidth() const { return penWidth_; }
    CPColor fillColor() const { return fill_; }
    const FontSpec& font() const { return font_; }
    double defaultUnit() const;

    // High-resolution screens: the canvas also draws everything at the device's resolution,
    // `deviceWidth` x `deviceHeight` device pixels for its width() x height(), lines and
    // ellipses rasterised and texts set there, so the window shows them sharp instead of
    // scaled. Pixel x covers the device columns deviceColumn(x) .. deviceColumn(x + 1) - 1
    // (rows likewise): where the ratio is not whole (1.25, 1.5) one or two of them. Lines
    // and outlines are the same whole number of device pixels wide wherever they lie: their
    // width times the ratio, rounded down (a pixel-wide line is one device pixel at 1.5, two
    // at 2); what a pixel's span leaves beside a line takes the line's colour where the
    // neighbouring pixel has it too, so that lines side by side make a solid area.
    // pixels() stays in the layout's pixels, for pictures, files and tests. The layout's
    // own size (the default) keeps one buffer.
    void setDeviceSize(int deviceWidth, int deviceHeight);
    // `scale` device pixels to a pixel.
    void setDeviceScale(int scale) { setDeviceSize(width() * scale, height() * scale); }
    // Whole device pixels to a pixel (the ratio rounded down, at least 1).
    int deviceScale() const { return devicePixelsApart_ ? std::max(1, device_.width() / width()) : 1; }
    bool drawsDevicePixels() const { return devicePixelsApart_; }
    // The pixels the window shows: the device copy, or pixels() at the layout's size.
    const PixelBuffer& devicePixels() const { return devicePixelsApart_ ? device_ : pixels_; }
    int deviceColumn(int x) const;
    int deviceRow(int y) const;
    // The device pixels that the pixels of `r` cover.
    PixelRect deviceRect(const PixelRect& r) const;

    // Called with every changed rectangle, so that the window can repaint it.
    void setChangeListener(std::function<void(const PixelRect&)> listener);

private:
    void changed(const PixelRect& r);
    void drawDeviceText(const char* s, const TextExtent& e);
    void drawPatterned(int x, int y);

    void drawDeviceLine(const PixelRect& r, bool level);
    // The middle of a pixel in the device copy.
    int middleColumn(int x) const { return (deviceColumn(x) + deviceColumn(x + 1)) / 2; }
    int middleRow(int y) const { return (deviceRow(y) + deviceRow(y + 1)) / 2; }
    // A width of `n` pixels in whole device pixels, across columns or across rows.
    int deviceWidthAcross(int n, bool columns) const;
    PixelRect deviceBox(int x1, int y1, int x2, int y2) const;  // the pixels x1..x2, y1..y2

    PixelBuffer pixels_;
    PixelBuffer device_{1, 1};
    bool devicePixelsApart_ = false;
    // Nothing drawn since the canvas was made, resized or cleared white: all white, so that
    // clearing it white again has nothing to do (a large screen's first drawing).
    bool blank_ = true;
    TextRenderer& renderer_;
    std::function<void(const PixelRect&)> listener_;
    int x_ = 0;
    int y_ = 0;
    CPColor pen_{0, 0, 0};
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::solid;
    struct PatternEnd {
        int x = -1, y = -1, phase = 0;
    };
    PatternEnd patternEnds_[3];  // by style: where its last line ended, and its phase there
    CPColor fill_{192, 192, 192};
    CPColor background_{255, 255, 255};
    FontSpec font_;
    bool hasUserWindow_ = false;
    double left_ = 0, right_ = 1, bottom_ = 0, top_ = 1;
};
