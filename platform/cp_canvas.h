#pragma once

#include "platform/cp_color.h"
#include "platform/pixel_buffer.h"
#include "platform/text_face.h"
#include "platform/text_renderer.h"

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

    // High-resolution screens: the canvas also draws everything at `scale` device pixels
    // per pixel, lines and ellipses rasterised and texts set at that resolution, so the
    // window shows them sharp instead of pixel-doubled. pixels() stays in the layout's
    // pixels, for pictures, files and tests. Scale 1 (the default) keeps one buffer.
    void setDeviceScale(int scale);
    int deviceScale() const { return scale_; }
    // The pixels the window shows: the device copy, or pixels() at scale 1.
    const PixelBuffer& devicePixels() const { return scale_ > 1 ? device_ : pixels_; }

    // Called with every changed rectangle, so that the window can repaint it.
    void setChangeListener(std::function<void(const PixelRect&)> listener);

private:
    void changed(const PixelRect& r);
    void drawDeviceText(const char* s, const TextExtent& e);
    void drawPatterned(int x, int y);

    // The device copy: pixel (x, y) covers device pixels x * scale .. x * scale + scale - 1.
    int dev(int v) const { return v * scale_ + scale_ / 2; }  // the middle of a pixel
    PixelRect deviceBox(int x1, int y1, int x2, int y2) const;  // the pixels x1..x2, y1..y2

    PixelBuffer pixels_;
    PixelBuffer device_{1, 1};
    int scale_ = 1;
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
