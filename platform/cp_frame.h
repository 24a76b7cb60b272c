#pragma once

#include "platform/cp_geometry.h"
#include "platform/cp_window_base.h"

#include <memory>

class CPMenu;

// The one top-level window. Its OUTER rectangle has the given size and top-left corner
// on the screen; its client area, below the menu bar, hosts the child windows.
class CPFrame : public CPWindowBase {
public:
    CPFrame(const char* title, CPMenu& menu, CPSize outerSize, CPPosition position, bool maximized);
    ~CPFrame() override;

    // Closing the frame calls fn and keeps the window open.
    void registerClose(void (*fn)());
    // A change of the client area's size (the user resizing or maximising the frame,
    // full screen) calls fn.
    void registerResize(void (*fn)());
    // The size of the client area that hosts the child windows.
    CPSize clientAreaSize() const;
    // The frame on the whole screen, without its caption, or back as it was.
    void setFullScreen(bool on);
    bool isFullScreen() const;
    // Makes menu the frame's menu bar, in place of the previous one.
    void setMenu(CPMenu& menu);
    CPMenu* menu() const;

    void enableClose(bool enable) override;
    bool isCloseEnabled() const override;
    void activate() override;
    std::string title() const override;
    void setTitle(const std::string& title);

    // The frame that exists, or null (only one may exist).
    static CPFrame* current();

    // Tests: what the user would do or see.
    void closeByUser();
    CPSize outerSizeForTests() const;
    CPSize clientAreaSizeForTests() const;

private:
    friend struct CPToolkitAccess;  // the backend's own objects behind it
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
