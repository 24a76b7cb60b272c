#include "platform/cp.h"

#include "platform/cp_alarm_timer.h"
#include "platform/cp_driver.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_events.h"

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
    cpweb::dispatchPending();
    bool suspended = false;
    while (timer.isRunning() && !cpdriver::driven()) {
        using namespace std::chrono;
        cpweb::suspendUntil(duration<double, std::milli>(timer.deadline().time_since_epoch()).count());
        suspended = true;
        cpweb::dispatchPending();
    }
    if (!suspended) {
        cpweb::suspend(0);
        cpweb::dispatchPending();
    }
    cpdriver::run();
}

void CP::beep()
{
    cpdriver::countBeep();
    cpweb_beep();
}
