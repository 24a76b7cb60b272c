#include "platform/web/web_events.h"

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
};

Registry& registry()
{
    static Registry r;
    return r;
}

void flushWindows()
{
    // A window may go away while another flushes: copy the hooks first.
    std::vector<std::function<void()>> flushes;
    for (const auto& [handle, hooks] : registry().windows) flushes.push_back(hooks.flush);
    for (const auto& f : flushes) f();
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
    case cpwebScaleEvent: {
        std::vector<std::function<void(int)>> rescales;
        for (const auto& [handle, hooks] : r.windows)
            if (hooks.rescale) rescales.push_back(hooks.rescale);
        for (const auto& f : rescales) f(e[0]);
        return true;
    }
    default:
        return false;
    }
}

// A wait this short is not broken up to send the windows' changes.
constexpr double shortWaitMs = 20;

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

bool dispatchPending()
{
    bool any = runDuePosts();
    int e[2] = {0, 0};
    while (const int kind = cpweb_next_event(e)) {
        any = deliver(kind, e) || any;
        flushWindows();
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
    // The time sending takes belongs to the wait, not after it.
    const double now = nowMs();
    flushWindows();
    // The caller's own time is kept exactly; a post or held-back changes that come first
    // need no such care.
    bool exact = until >= 0;
    auto earlier = [&until, &exact](double t) {
        if (t >= 0 && (until < 0 || t < until)) {
            until = t;
            exact = false;
        }
    };
    earlier(nextPostDue());
    // Changes held back wake only a long wait: a short one ends soon and sends them then.
    if (until < 0 || until - now > shortWaitMs)
        for (const auto& [handle, hooks] : registry().windows)
            if (hooks.due) earlier(hooks.due());
    cpweb_wait(until, exact ? 1 : 0);
}

}  // namespace cpweb
