#pragma once

#include "platform/qt/qt_window_pictures.h"

class CPWindow;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

// The commands the platform adds to every window, whatever the program does: copy a
// picture of it to the clipboard, save its client area to a file, print its client area.

// Hooks the commands into a child window's system menu: "C&opy" with "&Content",
// "&Window" and "&Screen", "Save &as..." and "&Print...". A right click on the client
// area opens the same menu.
void addChildWindowCommands(CPWindow& window, QMdiSubWindow& child);
// The frame's own system menu belongs to the window manager, so its "C&opy" with
// "&Window" and "&Screen" is offered by a "&Copy" button at the right end of the menu bar
// (its letter on the bar is free) and by a right click on the frame's background.
void addFrameCommands(QMainWindow& frame, QMdiArea& area);
