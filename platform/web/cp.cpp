#include "platform/cp.h"

#include "platform/cp_alarm_timer.h"
#include "platform/cp_driver.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_events.h"

#include <emscripten.h>

#include <chrono>

// Every dispatch point lets the browser run at least once, so that the page shows what
// was drawn and the user's actions come in.
void CP::yield()
{
    cpweb::dispatchPending();
    cpweb::suspend(0);
    cpweb::dispatchPending();
    cpdriver::run();
}

void CP::waitForEvents()
{
    if (cpdriver::driven()) {
        CP::yield();
        return;
    }
    if (cpweb::dispatchPending()) {
        cpweb::suspend(0);
        return;
    }
    cpweb::suspend(-1);
    cpweb::dispatchPending();
}

void CP::dispatchWhileRunning(const CPAlarmTimer& timer)
{
    dispatchUntil(timer.isRunning() ? timer.deadline() : cpclock::now());
}

void CP::dispatchUntil(cpclock::Clock::time_point t)
{
    cpweb::dispatchPending();
    bool suspended = false;
    // The page wakes the program when its tab comes to the front again.
    const bool unseen = !CP::windowsSeen();
    while (!cpclock::isFast() && cpclock::now() < t && !cpdriver::driven() && !(unseen && CP::windowsSeen())) {
        using namespace std::chrono;
        cpweb::suspendUntil(duration<double, std::milli>(t.time_since_epoch()).count());
        suspended = true;
        cpweb::dispatchPending();
    }
    if (!suspended) {
        cpweb::suspend(0);
        cpweb::dispatchPending();
    }
    cpdriver::run();
}

void CP::sleepUntil(cpclock::Clock::time_point t)
{
    using namespace std::chrono;
    if (cpclock::isFast() || cpdriver::driven()) return;
    // The browser runs meanwhile; the page's actions wait for the next dispatch.
    while (cpclock::now() < t) cpweb::suspendUntil(duration<double, std::milli>(t.time_since_epoch()).count());
}

cpclock::Clock::duration CP::refreshInterval()
{
    // The page's frames come at the browser's own pace, commonly 60 a second.
    return std::chrono::duration_cast<cpclock::Clock::duration>(std::chrono::duration<double>(1.0 / 60));
}

// Ten showings a second: each frame of the page costs the browser several times what the
// program's drawing costs (the whole page composited again, in software where there is no GPU).
cpclock::Clock::duration CP::shortestShowing() { return std::chrono::milliseconds(100); }

EM_JS(int, cpweb_page_shown, (), { return document.visibilityState === "hidden" ? 0 : 1; });

bool CP::windowsSeen() { return cpweb_page_shown() != 0; }

void CP::beep()
{
    cpdriver::countBeep();
    cpweb_beep();
}
