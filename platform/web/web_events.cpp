#include "platform/web/web_events.h"

#include "platform/cp.h"
#include "platform/cp_clock.h"
#include "platform/cp_menu.h"
#include "platform/integer_entry.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_menu.h"
#include "platform/web/web_posts.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace {

struct Registry {
    int next = 1;
    std::map<int, CPMenuBase*> menus;
    std::map<int, std::function<void(int)>> dialogs;
    std::map<int, cpweb::WindowHooks> windows;
    std::function<void()> onClose;
    std::function<void(int, int)> onResize;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// The page shows the canvases' changes twenty times a second at most, all
// windows together: painting each period's changes would cost the page more than the
// period's work.
constexpr double pixelIntervalMs = 50;
// A frame comes up to this much before the interval's end: then it sends.
constexpr double frameSlackMs = 10;
double pixelsSentAt = -pixelIntervalMs;

// Sends the windows' changes: paced, the pixels only once the interval has passed.
void flushWindows(bool paced)
{
    const double now = cpweb::nowMs();
    const bool pixels = !paced || now >= pixelsSentAt + pixelIntervalMs - frameSlackMs;
    // A window may go away while another flushes: copy the hooks first.
    std::vector<std::function<bool(bool)>> flushes;
    for (const auto& [handle, hooks] : registry().windows) flushes.push_back(hooks.flush);
    bool sent = false;
    for (const auto& f : flushes) sent = f(pixels) || sent;
    if (sent) pixelsSentAt = now;
}

// When the windows' held-back changes may go to the page, or a negative number. Changed
// texts go with the pixels, at the same frame, as each frame costs the browser much more
// than what it shows: a frame of their own only where no pixels have come for two
// intervals (a run that shows its state goes on with pixels sooner).
double nextDue()
{
    double at = -1;
    for (const auto& [handle, hooks] : registry().windows) {
        if (hooks.hasPixels()) return pixelsSentAt + pixelIntervalMs;
        const double due = hooks.textsDue();
        if (due >= 0 && (at < 0 || due < at)) at = due;
    }
    return at < 0 ? at : std::max(at, pixelsSentAt + 2 * pixelIntervalMs);
}

bool deliver(int kind, const int* e)
{
    Registry& r = registry();
    switch (kind) {
    case cpwebMenuEvent: {
        auto it = r.menus.find(e[0]);
        if (it != r.menus.end()) it->second->choose(e[1]);
        return true;
    }
    case cpwebCloseEvent:
        if (r.onClose) r.onClose();
        return true;
    case cpwebButtonEvent: {
        auto it = r.dialogs.find(e[0]);
        if (it != r.dialogs.end()) {
            auto onButton = it->second;
            onButton(e[1]);
        }
        return true;
    }
    case cpwebResizeEvent:
        if (r.onResize) r.onResize(e[0], e[1]);
        return true;
    case cpwebScaleEvent: {
        std::vector<std::function<void()>> rescales;
        for (const auto& [handle, hooks] : r.windows)
            if (hooks.rescale) rescales.push_back(hooks.rescale);
        for (const auto& f : rescales) f();
        return true;
    }
    default:
        return false;
    }
}

// The text the page hands to the helpers below.
char textBuffer[1024];

}  // namespace

// Pure helpers the page may call at any time, also while the program is suspended.
extern "C" {
EMSCRIPTEN_KEEPALIVE char* cpweb_text_buffer() { return textBuffer; }
EMSCRIPTEN_KEEPALIVE int cpweb_text_buffer_size() { return sizeof textBuffer; }
EMSCRIPTEN_KEEPALIVE int cpweb_acceptable_entry(int length)
{
    const std::size_t n = std::min<std::size_t>(std::max(length, 0), sizeof textBuffer);
    return integer_entry::isAcceptableIntermediate(std::string_view(textBuffer, n)) ? 1 : 0;
}
// The page's frame while the program waits: the windows send what is due. Returns when
// the changes still held back may go (cpclock milliseconds), or a negative number.
EMSCRIPTEN_KEEPALIVE double cpweb_draw_frame()
{
    flushWindows(true);
    return nextDue();
}
}

namespace cpweb {

int addMenu(CPMenuBase& menu)
{
    const int h = registry().next++;
    registry().menus[h] = &menu;
    return h;
}
void removeMenu(int handle) { registry().menus.erase(handle); }

int menuHandle(const CPMenuBase& menu)
{
    for (const auto& [handle, m] : registry().menus)
        if (m == &menu) return handle;
    return 0;
}

int addDialog(std::function<void(int)> onButton)
{
    const int h = registry().next++;
    registry().dialogs[h] = std::move(onButton);
    return h;
}
void removeDialog(int handle) { registry().dialogs.erase(handle); }

int addWindow(WindowHooks hooks)
{
    const int h = registry().next++;
    registry().windows[h] = std::move(hooks);
    return h;
}
void removeWindow(int handle) { registry().windows.erase(handle); }

void setCloseHandler(std::function<void()> onClose) { registry().onClose = std::move(onClose); }
void setResizeHandler(std::function<void(int, int)> onResize) { registry().onResize = std::move(onResize); }

bool dispatchPending()
{
    bool any = runDuePosts();
    int e[2] = {0, 0};
    while (const int kind = cpweb_next_event(e)) {
        any = deliver(kind, e) || any;
        // What the user's action changed shows at once.
        flushWindows(false);
    }
    return any;
}

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(cpclock::now().time_since_epoch()).count();
}

void suspend(double ms) { suspendUntil(ms < 0 ? -1 : nowMs() + ms); }

void suspendUntil(double until)
{
    // Changes that may go now go at once where the page can be seen: the canvases send
    // their own frames, and a frame of the page's for them would cost the browser as much
    // again. Later ones, or those of a page no one sees, wait for the page's frame.
    if (double due = nextDue(); due >= 0) {
        if (due <= nowMs() && CP::windowsSeen()) {
            flushWindows(true);
            due = nextDue();
        }
        if (due >= 0) cpweb_request_frame(due);
    }
    // The caller's own time is kept exactly; a post that comes first needs no such care.
    bool exact = until >= 0;
    const double post = nextPostDue();
    if (post >= 0 && (until < 0 || post < until)) {
        until = post;
        exact = false;
    }
    cpweb_wait(until, exact ? 1 : 0);
}

}  // namespace cpweb
