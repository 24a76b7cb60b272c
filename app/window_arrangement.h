#pragma once

#include "app/simulation/layout.h"
#include "platform/cp_geometry.h"

#include <array>

struct Run;

// Where a child window stands: its outer top-left corner and its client size.
struct WindowPlace {
    CPPosition position;
    CPSize client;
};

// The window system's measures the layout is made with: a child window's border, its
// caption below the top border, the frame's menu bar.
struct WindowMeasures {
    int cxFrame = 0;
    int cyFrame = 0;
    int cyCaption = 0;
    int cyMenu = 0;
};
WindowMeasures systemMeasures();

// The layout for a screen of that size.
Layout layoutForScreen(int screenWidth, int screenHeight, const WindowMeasures& m);

// The start layout of the Graphics, Results and System windows, in that order: Graphics
// at the corner, Results right of it (its border under the Graphics window's, its client
// area uncovered), System below both.
std::array<WindowPlace, 3> startPlaces(const Layout& l, const WindowMeasures& m);
// The outer size of a window around its client area.
CPSize outerSize(CPSize client, const WindowMeasures& m);

// The layout for a frame's client area of `area`, where `screen` is the layout made for
// the screen at the start. Along each axis the screen's layout stands while its windows'
// client areas lie whole in the area and no larger layout's windows would lie whole in
// it; otherwise the layout is the largest whose windows, borders and all, lie whole in
// the area, down to that of a 640x480 screen (or the screen's, if smaller) and up to
// that of a 3840x2160 screen (or the screen's, if larger).
Layout layoutForArea(const Layout& screen, CPSize area, const WindowMeasures& m);

// Whether the client areas of the windows of the layout lie whole in `area`.
bool clientsFit(const Layout& l, CPSize area, const WindowMeasures& m);

// A window of a layout (place, and its outer size `outer`) in a client area of `area`,
// where the layout was made for `needed`: along an axis where the area is smaller,
// positions and sizes shrink with it, and the window is moved and cut to lie whole
// inside it; where it is as large or larger, the place stands.
WindowPlace fittedPlace(const WindowPlace& start, CPSize outer, CPSize needed, CPSize area);

// View ▸ Arrange windows: the layout for the frame's client area, windows moved by hand
// put back in it, the Graphics window on top and active as at the start.
void arrangeWindows();
// The frame's client area changed its size: the windows are laid out for it.
void frameResized();
// A recording has ended: where the client area changed its size meanwhile, the windows
// take the layout for it now; otherwise they stay where they are.
void recordingEnded();
// View ▸ Full screen (F11): the frame on the whole screen, or back.
void toggleFullScreen();
