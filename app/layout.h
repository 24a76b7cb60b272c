#pragma once

#include <cstdint>

// Screen geometry, computed once before any window exists.
extern std::int16_t screenWidth;
extern std::int16_t screenHeight;
extern std::int16_t diam;  // width of one cell of the System window (82 cells wide)
extern std::int16_t half;  // (diam + 1) / 2
// Width of the curves, reference lines, fit curve and legend lines: they grow with the
// layout from a 1080-row screen up, max(1, round(screenHeight / 720)), and keep to 1 pixel
// up to 1024 rows.
extern std::int16_t lineWidth;

// The Results window holds tPanelRows rows of tRowLines text lines each.
constexpr int tPanelRows = 8;
constexpr int tRowLines = 3;

// Window layout, computed by setup().
extern std::int16_t gWindowWidth;
extern std::int16_t gWindowHeight;
extern std::int16_t tWindowWidth;
extern std::int16_t tWindowHeight;
extern std::int16_t tLineHeight;
extern std::int16_t tIdent;
extern std::int16_t sWindowWidth;
extern std::int16_t sWindowHeight;
extern std::int16_t sLevel;
extern std::int16_t fWindowWidth;
extern std::int16_t fWindowHeight;

// The Graphics window's text font as the layout sets it, before a view fits it to its
// labels.
void graphTextFont();

// Sets diam, half, screenWidth, screenHeight and lineWidth from the screen size.
void computeGeometry();
// The window layout from the screen geometry and the window-system measures.
void computeLayout(int cxFrame, int cyFrame, int cyCaption, int cyMenu);
// Registers the selection commands, computes the layout and creates the frame and the
// three child windows; the Graphics window ends up active.
void setup();
