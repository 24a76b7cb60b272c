#pragma once

#include "platform/image_file.h"

#include <QImage>
#include <QRect>

#include <string>

class CPWindow;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QPainter;
class QPrinter;
class QWidget;

// The commands the platform adds to every window, whatever the program does: copy a
// picture of it to the clipboard, save its client area to a file, print its client area.

// Hooks the commands into a child window's system menu: "C&opy" with "&Content",
// "&Window" and "&Screen", "Save &as..." and "&Print...". A right click on the client
// area opens the same menu.
void addChildWindowCommands(CPWindow& window, QMdiSubWindow& child);
// The frame's own system menu belongs to the window manager, so its "C&opy" with
// "&Window" and "&Screen" is offered by a "Copy" button at the right end of the menu bar
// and by a right click on the frame's background.
void addFrameCommands(QMainWindow& frame, QMdiArea& area);

// Pictures: exactly the canvas pixels; a child window with its caption and frame, as the
// toolkit draws it; what the screen shows of a top-level window, decorations included;
// the whole screen the widget is on. A picture the window system refuses is null.
QImage clientAreaImage(const CPWindow& window);
QImage childWindowImage(QWidget& child);
QImage topLevelWindowImage(QWidget& window);
QImage screenImage(const QWidget& onScreenOf);

// Puts the picture on the clipboard; a null picture leaves the clipboard alone.
void copyImage(const QImage& image);

// Writes the client area to path, whole or not at all. Empty on success, else what went
// wrong, naming the file.
std::string saveClientArea(const CPWindow& window, const std::string& path, ImageFormat format);

// Paints the picture as large as fits into page, keeping its proportions, centred across
// and at the top. With the window's print frame on, a frame line `lineWidth` device
// pixels thick surrounds it, and a fill colour, if set, lies under it.
void paintFramedPicture(QPainter& painter, const QImage& picture, const QRect& page, int lineWidth);
// Prints the client area on one page. Empty on success, else what went wrong.
std::string printClientArea(const CPWindow& window, QPrinter& printer);
