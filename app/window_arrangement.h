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

// The start layout of the Graphics, Results and System windows, in that order.
std::array<WindowPlace, 3> startPlaces(const Layout& l, int cyCaption, int cyFrame);

// A window of the start layout (place, and its outer size `outer`) in a client area of
// `area`, where the start layout was made for `needed`: along an axis where the area is
// smaller, positions and sizes shrink with it, and the window is moved and cut to lie
// whole inside it; where it is as large or larger, the start layout stands.
WindowPlace fittedPlace(const WindowPlace& start, CPSize outer, CPSize needed, CPSize area);

// View ▸ Arrange windows: the start layout, fitted to the frame's client area.
void arrangeWindows();
// The frame's client area changed its size: the windows are laid out for it.
void frameResized();
// View ▸ Full screen (F11): the frame on the whole screen, or back.
void toggleFullScreen();
