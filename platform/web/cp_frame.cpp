/*
 * Keeps the state of the program's single frame and mirrors it to the page through the cpweb_frame
 * calls. The constructor creates the page's frame, notes the margin around it and installs
 * handlers for the page's close and resize events. These look up the registered callbacks only
 * when an event arrives, so the program may register them after construction.
 */
#include "platform/cp_frame.h"

#include "platform/cp_menu.h"
#include "platform/lifecycle_log.h"
#include "platform/system_metrics.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_events.h"
#include "platform/web/web_menu.h"

#include <algorithm>
#include <cassert>

namespace {
CPFrame* currentFrame = nullptr;
}  // namespace

struct CPFrame::Impl {
    std::string title;
    CPMenu* menu = nullptr;
    void (*onClose)() = nullptr;
    bool closeEnabled = true;
    CPSize outer;
    // What the frame leaves of the page at the start, right and below: a new size of the
    // page keeps it.
    CPSize margin;
    void (*onResize)() = nullptr;
    bool fullScreen = false;
};

CPFrame::CPFrame(const char* title, CPMenu& menu, CPSize outerSize, CPPosition position, bool)
    : impl_(std::make_unique<Impl>())
{
    assert(!currentFrame && "only one frame may exist");
    lifecycle::created(this, "frame");
    currentFrame = this;
    impl_->title = title;
    impl_->outer = outerSize;
    cpweb_frame_create(title, outerSize.width, outerSize.height, position.x, position.y,
                       GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CYMENU));
    // On a page of 1000 x 700 a frame of 800 x 600 has the margin 200 x 100; when the page grows
    // to 1200 x 800 the frame becomes 1000 x 700. A frame larger than the page gets margin 0.
    impl_->margin = CPSize(std::max(0, cpweb_screen_width() - outerSize.width),
                           std::max(0, cpweb_screen_height() - outerSize.height));
    Impl* impl = impl_.get();
    cpweb::setCloseHandler([impl] {
        if (impl->closeEnabled && impl->onClose) impl->onClose();
    });
    cpweb::setResizeHandler([impl](int width, int height) {
        const CPSize outer(std::max(1, width - impl->margin.width), std::max(1, height - impl->margin.height));
        // An unchanged size ends here, so onResize runs only for a real change. The new size is
        // stored before the callback, which can then ask for the client area.
        if (outer.width == impl->outer.width && outer.height == impl->outer.height) return;
        impl->outer = outer;
        cpweb_frame_resize(outer.width, outer.height);
        if (impl->onResize) impl->onResize();
    });
    setMenu(menu);
}

CPFrame::~CPFrame()
{
    lifecycle::destroyed(this);
    // The handlers hold a plain pointer to Impl and must be gone before it is freed.
    cpweb::setCloseHandler(nullptr);
    cpweb::setResizeHandler(nullptr);
    cpweb_frame_destroy();
    if (currentFrame == this) currentFrame = nullptr;
}

void CPFrame::registerClose(void (*fn)()) { impl_->onClose = fn; }

void CPFrame::registerResize(void (*fn)()) { impl_->onResize = fn; }
CPSize CPFrame::clientAreaSize() const { return clientAreaSizeForTests(); }
void CPFrame::setFullScreen(bool on) { impl_->fullScreen = on; }
bool CPFrame::isFullScreen() const { return impl_->fullScreen; }

void CPFrame::setMenu(CPMenu& menu)
{
    // Only the address is kept: the menu must live as long as the frame uses it.
    impl_->menu = &menu;
    cpweb_frame_set_menu(cpweb::menuHandle(menu));
}

CPMenu* CPFrame::menu() const { return impl_->menu; }

void CPFrame::enableClose(bool enable) { impl_->closeEnabled = enable; }
bool CPFrame::isCloseEnabled() const { return impl_->closeEnabled; }
void CPFrame::activate() {}
std::string CPFrame::title() const { return impl_->title; }

// The page's frame keeps the title it was made with: the browser edition records nothing.
void CPFrame::setTitle(const std::string& title) { impl_->title = title; }
CPFrame* CPFrame::current() { return currentFrame; }

void CPFrame::closeByUser()
{
    if (impl_->closeEnabled && impl_->onClose) impl_->onClose();
}

CPSize CPFrame::outerSizeForTests() const { return impl_->outer; }

CPSize CPFrame::clientAreaSizeForTests() const
{
    // The border counts on both sides, caption and menu once: with 4, 19 and 19 pixels, 800 x 600
    // outside leaves 792 x 554.
    const int frame = GetSystemMetrics(SM_CXFRAME);
    return {impl_->outer.width - 2 * frame,
            impl_->outer.height - 2 * frame - GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYMENU)};
}
