#include "platform/cp.h"

#include "platform/cp_alarm_timer.h"
#include "platform/cp_driver.h"
#include "platform/qt/qt_canvas_widget.h"
#include "platform/qt/qt_wake_timer.h"

#include <QApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

void dispatchPending()
{
    showPendingCanvases();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Linux lets a sleep of this thread end up to 50 microseconds after its time, for the
// sake of batching wake-ups; the end of a period is to land on its deadline.
void keepSleepsOnTime()
{
#ifdef __linux__
    // Once: the setting stays with the thread. Refused, the sleeps are merely less exact.
    static const int result = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    (void)result;
#endif
}

// A thread wakes some tens of microseconds after its time (longer on a busy machine),
// and every period would be that much longer than its length. So the wait ends this much
// early and the rest is spun: the lead is learnt from the wake-ups as the periods go,
// aiming at three in four wake-ups before the deadline; the spin is a few microseconds
// then, and a late wake-up is late by little.
std::chrono::nanoseconds wakeLead{std::chrono::microseconds(20)};
constexpr std::chrono::nanoseconds maxWakeLead = std::chrono::microseconds(100);

void learnLead(bool late)
{
    using namespace std::chrono;
    wakeLead = std::clamp(wakeLead + (late ? nanoseconds(750) : nanoseconds(-250)), nanoseconds::zero(), maxWakeLead);
}

// Returns at the deadline or just after it, never before.
void sleepUntil(cpclock::Clock::time_point deadline)
{
    const auto wake = deadline - wakeLead;
    auto now = cpclock::now();
    if (now < wake) {
        std::this_thread::sleep_for(wake - now);
        now = cpclock::now();
        learnLead(now > deadline);
    }
    while (now < deadline) now = cpclock::now();
}

}  // namespace

void CP::yield()
{
    dispatchPending();
    cpdriver::run();
}

void CP::waitForEvents()
{
    if (cpdriver::driven()) {
        dispatchPending();
        cpdriver::run();
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void CP::dispatchWhileRunning(const CPAlarmTimer& timer)
{
    if (cpdriver::driven()) {
        do {
            dispatchPending();
            cpdriver::run();
        } while (timer.isRunning());
        return;
    }
    keepSleepsOnTime();
    // Every period dispatches at least once: the first wait, which does not block when
    // something is pending, or else a dispatch of what is pending.
    bool dispatched = false;
    while (timer.isRunning()) {
        const auto deadline = timer.deadline();
        const auto wake = deadline - wakeLead;
        if (cpclock::now() < wake && wake_timer::setAt(wake)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            dispatched = true;
            const auto now = cpclock::now();
            if (wake_timer::exact() && now >= wake) learnLead(now > deadline);
        } else if (!dispatched) {
            dispatchPending();
            dispatched = true;
        } else {
            // The wake-up came: the rest is spun (or, after a toolkit timer, slept off
            // first). What came since waits for the next period's dispatch.
            sleepUntil(deadline);
        }
    }
    if (!dispatched) dispatchPending();
}

void CP::beep()
{
    cpdriver::countBeep();
    QApplication::beep();
}
