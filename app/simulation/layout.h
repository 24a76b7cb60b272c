#pragma once

#include <cstdint>

class CPCanvas;

// The screen geometry and the window layout, computed once before any window exists
// and never again, even if the user moves the frame.
struct Layout {
    std::int16_t screenWidth = 0;
    std::int16_t screenHeight = 0;
    std::int16_t diam = 0;  // width of one cell of the System window (82 cells wide)
    std::int16_t half = 0;  // (diam + 1) / 2
    // Width of the curves, reference lines, fit curve and legend lines: they grow with the
    // layout from a 1080-row screen up, max(1, round(screenHeight / 720)), and keep to 1
    // pixel up to 1024 rows.
    std::int16_t lineWidth = 1;
    // The Graphics window's pixel measures (its texts' size, the offsets of ticks, labels
    // and titles) are those of the 1024x768 layout times this, which grows with the window
    // from that layout up and is 1 there and below.
    double graphScale = 1.0;
    // A length of the 1024x768 layout's Graphics window, in pixels of this one.
    double graphPixels(double p) const { return p * graphScale; }
    // The same in whole pixels.
    int wholeGraphPixels(double p) const;

    std::int16_t gWindowWidth = 0;
    std::int16_t gWindowHeight = 0;
    std::int16_t tWindowWidth = 0;
    std::int16_t tWindowHeight = 0;
    std::int16_t sWindowWidth = 0;
    std::int16_t sWindowHeight = 0;
    std::int16_t sLevel = 0;
    std::int16_t fWindowWidth = 0;
    std::int16_t fWindowHeight = 0;

    friend bool operator==(const Layout&, const Layout&) = default;
};

// Sets diam, half, screenWidth, screenHeight and lineWidth from the screen size.
void computeGeometry(Layout& l, int screenW, int screenH);
// The window layout from the screen geometry and the window-system measures.
void computeLayout(Layout& l, int cxFrame, int cyFrame, int cyCaption, int cyMenu);

// The size of the Graphics window's texts on the 1024x768 layout, before a view fits them.
constexpr int baseGraphTextSize = 12;

// The Graphics window's text font as the layout sets it, before a view fits it to its
// labels: from the 1024x768 layout up it grows with the window.
void graphTextFont(CPCanvas& graphics, const Layout& l);
// The Results window's text font, before a panel fits it to its rows.
void panelTextFont(CPCanvas& results);
