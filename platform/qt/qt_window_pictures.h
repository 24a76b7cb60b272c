#pragma once

#include "platform/image_file.h"

#include <QImage>
#include <QRect>

#include <string>

class CPWindow;
class QPainter;
class QPrinter;
class QWidget;

// The pictures of a window that its commands copy, save and print.

// Pictures: exactly the canvas pixels; a child window with its caption and frame, as the
// toolkit draws it; what the screen shows of a top-level window, decorations included;
// the whole screen the widget is on. A picture the window system refuses is null.
QImage clientAreaImage(const CPWindow& window);
QImage childWindowImage(QWidget& child);
QImage topLevelWindowImage(QWidget& window);
// Whether the window system hands out pictures of the screen (not on Wayland): where it
// does not, a top-level window's picture is the window drawing itself, and the Screen
// commands are grayed.
bool canPictureTheScreen();
QImage screenImage(const QWidget& onScreenOf);

// Puts the picture on the clipboard; a null picture leaves the clipboard alone.
void copyImage(const QImage& image);

// Writes the client area to path, whole or not at all. Empty on success, else what went
// wrong, naming the file.
Status saveClientArea(const CPWindow& window, const std::string& path, ImageFormat format);

// Paints the picture as large as fits into page, keeping its proportions, centred across
// and at the top. With the window's print frame on, a frame line `lineWidth` device
// pixels thick surrounds it, and a fill colour, if set, lies under it.
void paintFramedPicture(QPainter& painter, const QImage& picture, const QRect& page, int lineWidth);
// Prints the client area on one page.
Status printClientArea(const CPWindow& window, QPrinter& printer);
