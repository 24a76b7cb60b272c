#pragma once

#include "platform/pixel_buffer.h"

#include <vector>

// A picture of the frame's client area with the three windows where the layout puts
// them, each with a frame and a captioned title bar, the Graphics window on top; the
// windows' contents are their canvases. The same in a window-less export as on screen,
// wherever the user has moved the windows.
class ClientAreaPicture {
public:
    // Lays out the picture from the layout globals; needs the three windows.
    ClientAreaPicture();

    int width() const { return background_.width(); }
    int height() const { return background_.height(); }
    // The picture as the windows are now.
    PixelBuffer take() const;

private:
    // A run of a window's client row that no window above it hides.
    struct Span {
        const class CPWindow* window;
        int row, left, right;  // in the canvas
        int x, y;              // where its left end lies in the picture
    };
    PixelBuffer background_;
    std::vector<Span> spans_;
};
