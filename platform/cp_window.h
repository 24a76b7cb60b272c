#pragma once

#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_geometry.h"
#include "platform/cp_window_base.h"

#include <memory>

// A child window inside the frame's client area, whose CLIENT area has exactly the
// given size and whose outer top-left corner is at the given position. It has a caption,
// a system menu and a minimise button; it can be moved but not resized or maximised.
// Its client area starts white and is repainted from its canvas.
class CPWindow : public CPWindowBase {
public:
    CPWindow(const char* title, CPSize clientSize, CPPosition position);
    ~CPWindow() override;

    CPCanvas& canvas();
    const CPCanvas& canvas() const;

    void enableClose(bool enable) override;
    bool isCloseEnabled() const override;
    void activate() override;
    std::string title() const override;
    bool isActive() const;
    CPPosition outerPosition() const;
    CPSize clientSize() const;
    // The size of the whole window, caption and border included.
    CPSize outerSize() const;
    // Moves the window's outer top-left corner to position and makes its client area
    // clientSize, no larger than the canvas (a smaller one shows the canvas's top left).
    // A minimised window's caption, which stands where the window stood, moves there, and
    // the window is shown again there at that size.
    void place(CPPosition position, CPSize clientSize);
    // Gives the canvas a new size, all white, and the client area the same size; a
    // minimised window takes it when it is shown again.
    void resizeCanvas(CPSize size);

    // The screen size in pixels.
    static int screenWidth();
    static int screenHeight();
    // Fixes the screen size the program sees, for a window-less run or a test; (0, 0)
    // returns to the real screen.
    static void setScreenSize(int width, int height);

    // Settings for printing a window: frame colour, fill colour, whether to frame.
    static void setPrintFrame(CPColor frame, CPColor fill, bool framed);
    static CPColor printFrameColor();
    static CPColor printFrameFill();
    static bool printFramed();

private:
    // The size setScreenSize fixed; (0, 0) when the real screen counts.
    static CPSize fixedScreenSize();
    friend struct CPToolkitAccess;  // the backend's own objects behind it
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
