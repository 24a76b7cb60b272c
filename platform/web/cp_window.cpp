#include "platform/cp_window.h"

#include "platform/cp_frame.h"
#include "platform/lifecycle_log.h"
#include "platform/system_metrics.h"
#include "platform/web/text_mirror.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_events.h"
#include "platform/web/web_window.h"

#include <emscripten.h>

#include <cassert>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace {

// Screen readers hear a changing text at most this often.
constexpr double mirrorIntervalMs = 1000;

// The places a canvas changed since it last sent: a few apart, so that two changes far
// from each other (a quantum's old cell and its new one) do not send all between them.
class ChangedPlaces {
public:
    void add(const PixelRect& r)
    {
        // Mostly a place already holds it: a tab that is not shown gathers a whole run's
        // changes in a few places.
        for (const PixelRect& p : places_)
            if (p.united(r) == p) return;
        places_.push_back(r);
        // Merge where merging costs little; beyond a few places, the two whose union adds
        // the fewest pixels (the rows of a panel stay apart, not one box over all of them).
        for (;;) {
            std::size_t a = 0, b = 0;
            long long best = -1;
            for (std::size_t i = 0; i < places_.size(); ++i)
                for (std::size_t j = i + 1; j < places_.size(); ++j) {
                    const long long added = area(places_[i].united(places_[j])) - area(places_[i]) - area(places_[j]);
                    if (best < 0 || added < best) best = added, a = i, b = j;
                }
            if (best < 0 || (best > area(places_[a]) + area(places_[b]) && places_.size() <= maxPlaces)) return;
            places_[a] = places_[a].united(places_[b]);
            places_.erase(places_.begin() + std::ptrdiff_t(b));
        }
    }
    bool empty() const { return places_.empty(); }
    std::vector<PixelRect> take() { return std::exchange(places_, {}); }

private:
    static constexpr std::size_t maxPlaces = 8;
    static long long area(const PixelRect& r) { return (long long)r.width() * r.height(); }
    std::vector<PixelRect> places_;
};

// The page's handle of each window that exists.
std::map<const CPWindow*, int>& handles()
{
    static std::map<const CPWindow*, int> h;
    return h;
}

}  // namespace

struct CPWindow::Impl {
    std::string title;
    CPSize size;        // the canvas's
    CPSize clientSize;  // what the window shows of it
    CPPosition position;
    TextMirror mirror;
    CPCanvas canvas;
    int handle = 0;
    bool closeEnabled = true;
    ChangedPlaces dirty;
    std::vector<std::uint8_t> rgba;
    unsigned mirrorSent = 0;
    double mirrorSentAt = -mirrorIntervalMs;

    Impl(CPSize s) : size(s), clientSize(s), mirror(defaultTextRenderer()), canvas(s.width, s.height, mirror)
    {
        mirror.watch(canvas.pixels());
    }

    // The changed pixels go to the page's canvas, as RGBA at the device's resolution;
    // with `pixels` false only the texts, when due. Returns whether pixels went.
    bool flush(bool pixels)
    {
        const double now = cpweb::nowMs();
        const bool sending = pixels && !dirty.empty();
        if (sending)
            for (const PixelRect& place : dirty.take()) put(place);
        if (mirror.version() != mirrorSent && now >= mirrorSentAt + mirrorIntervalMs) {
            mirrorSent = mirror.version();
            mirrorSentAt = now;
            cpweb_window_mirror(handle, mirror.lines().c_str(), mirror.boxes().c_str());
        }
        return sending;
    }

    void put(const PixelRect& place)
    {
        const PixelBuffer& shown = canvas.devicePixels();
        const PixelRect d = place.intersected(canvas.pixels().bounds());
        const PixelRect r = canvas.deviceRect(d).intersected(shown.bounds());
        if (d.isEmpty() || r.isEmpty()) return;
        rgba.resize(std::size_t(r.width()) * r.height() * 4);
        std::uint8_t* out = rgba.data();
        const std::uint32_t* pixels = shown.data();
        for (int y = r.top; y <= r.bottom; ++y) {
            const std::uint32_t* row = pixels + std::size_t(y) * shown.width();
            for (int x = r.left; x <= r.right; ++x) {
                const std::uint32_t p = row[x];
                *out++ = std::uint8_t(p >> 16);
                *out++ = std::uint8_t(p >> 8);
                *out++ = std::uint8_t(p);
                *out++ = 255;
            }
        }
        cpweb_window_put(handle, r.left, r.top, r.width(), r.height(), rgba.data());
    }

    // The canvas at the device's ratio: its size in device pixels, the CSS size times the
    // ratio, as the page makes it.
    void drawAtDeviceRatio()
    {
        const double ratio = cpweb_device_ratio();
        canvas.setDeviceSize(int(std::lround(size.width * ratio)), int(std::lround(size.height * ratio)));
    }

    // A new ratio: the whole canvas again, at once.
    void rescale()
    {
        const PixelBuffer& before = canvas.devicePixels();
        const int width = before.width(), height = before.height();
        drawAtDeviceRatio();
        const PixelBuffer& now = canvas.devicePixels();
        if (now.width() == width && now.height() == height) return;
        cpweb_window_rescale(handle, now.width(), now.height());
        dirty.take();
        dirty.add(canvas.pixels().bounds());
    }

    // When the changed texts may go out, or a negative number.
    double textsDue() const { return mirror.version() != mirrorSent ? mirrorSentAt + mirrorIntervalMs : -1; }
};

CPWindow::CPWindow(const char* title, CPSize clientSize, CPPosition position)
    : impl_(std::make_unique<Impl>(clientSize))
{
    lifecycle::created(this, std::string("window ") + title);
    assert(CPFrame::current() && "a child window needs the frame");
    Impl* impl = impl_.get();
    impl->title = title;
    impl->position = position;
    impl->handle = cpweb::addWindow({[impl](bool pixels) { return impl->flush(pixels); },
                                     [impl] { return !impl->dirty.empty(); }, [impl] { return impl->textsDue(); },
                                     [impl] { impl->rescale(); }});
    handles()[this] = impl->handle;
    // A screen with more or fewer device pixels than CSS pixels: the canvas draws at its own.
    impl->drawAtDeviceRatio();
    cpweb_window_create(impl->handle, title, clientSize.width, clientSize.height, position.x, position.y,
                        impl->canvas.devicePixels().width(), impl->canvas.devicePixels().height());
    impl->canvas.setChangeListener([impl](const PixelRect& r) {
        impl->dirty.add(r);
        impl->mirror.changed(r);
    });
}

CPWindow::~CPWindow()
{
    lifecycle::destroyed(this);
    impl_->canvas.setChangeListener(nullptr);
    cpweb::removeWindow(impl_->handle);
    handles().erase(this);
    cpweb_window_destroy(impl_->handle);
}

CPCanvas& CPWindow::canvas() { return impl_->canvas; }
const CPCanvas& CPWindow::canvas() const { return impl_->canvas; }

void CPWindow::enableClose(bool enable) { impl_->closeEnabled = enable; }
bool CPWindow::isCloseEnabled() const { return impl_->closeEnabled; }
void CPWindow::activate() { cpweb_window_activate(impl_->handle); }
std::string CPWindow::title() const { return impl_->title; }
bool CPWindow::isActive() const { return true; }
CPPosition CPWindow::outerPosition() const { return impl_->position; }
CPSize CPWindow::clientSize() const { return impl_->clientSize; }
CPSize CPWindow::outerSize() const
{
    const int frame = GetSystemMetrics(SM_CXFRAME);
    return {impl_->clientSize.width + 2 * frame, impl_->clientSize.height + 2 * frame + GetSystemMetrics(SM_CYCAPTION)};
}

void CPWindow::place(CPPosition position, CPSize clientSize)
{
    impl_->position = position;
    impl_->clientSize = CPSize(std::min(clientSize.width, impl_->size.width), std::min(clientSize.height, impl_->size.height));
    cpweb_window_place(impl_->handle, position.x, position.y, impl_->clientSize.width, impl_->clientSize.height);
}

void CPWindow::resizeCanvas(CPSize size)
{
    Impl& impl = *impl_;
    impl.size = impl.clientSize = size;
    impl.canvas.resize(size.width, size.height);
    impl.drawAtDeviceRatio();
    cpweb_window_resize(impl.handle, size.width, size.height, impl.canvas.devicePixels().width(),
                        impl.canvas.devicePixels().height());
    impl.dirty.take();
    impl.dirty.add(impl.canvas.pixels().bounds());
}

// The page is the screen, less four frame thicknesses: the frame's own borders and those of
// the widest window inside it. The frame laid out for it never reaches past the page's
// right edge.
int CPWindow::screenWidth()
{
    const int fixed = fixedScreenSize().width;
    return fixed > 0 ? fixed : cpweb_screen_width() - 4 * GetSystemMetrics(SM_CXFRAME);
}

int CPWindow::screenHeight()
{
    const int fixed = fixedScreenSize().height;
    return fixed > 0 ? fixed : cpweb_screen_height();
}

// The window's picture in the layout's pixels (0xFFRRGGBB, row by row), as the desktop
// copies, saves and prints it; the page may ask while the program is suspended.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t* cpweb_window_pixels(int handle)
{
    for (const auto& [window, h] : handles())
        if (h == handle) return window->canvas().pixels().data();
    return nullptr;
}

namespace cpweb {
int windowHandle(const CPWindowBase* window)
{
    if (!window) return -2;
    if (const auto* w = dynamic_cast<const CPWindow*>(window)) {
        auto it = handles().find(w);
        return it == handles().end() ? -2 : it->second;
    }
    return -1;
}
}  // namespace cpweb
