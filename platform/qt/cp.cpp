#include "platform/cp.h"

#include "platform/cp_alarm_timer.h"
#include "platform/cp_driver.h"
#include "platform/qt/qt_canvas_widget.h"
#include "platform/qt/qt_wake_timer.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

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

// Returns at `t` or just after it. Linux wakes the thread within a few tens of
// microseconds; the run's periods count from their own times, so that does not add up.
void sleepTo(cpclock::Clock::time_point t)
{
    keepSleepsOnTime();
    std::this_thread::sleep_until(t);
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
    dispatchUntil(timer.isRunning() ? timer.deadline() : cpclock::now());
}

void CP::dispatchUntil(cpclock::Clock::time_point t)
{
    const auto running = [t] { return !cpclock::isFast() && cpclock::now() < t; };
    if (cpdriver::driven()) {
        do {
            dispatchPending();
            cpdriver::run();
        } while (running());
        return;
    }
    keepSleepsOnTime();
    // The canvases' changes are painted first, at once rather than in a turn of the
    // dispatch of their own. Every wait dispatches at least once: the first wait, which
    // does not block when something is pending, or else a dispatch of what is pending.
    showPendingCanvases();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    bool dispatched = false;
    while (running()) {
        if (wake_timer::setAt(t)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            dispatched = true;
        } else if (!dispatched) {
            dispatchPending();
            dispatched = true;
        } else {
            // A toolkit timer cannot be set for less than a millisecond: the rest is slept.
            sleepTo(t);
        }
    }
    if (!dispatched) dispatchPending();
}

void CP::sleepUntil(cpclock::Clock::time_point t)
{
    if (cpclock::isFast() || cpdriver::driven()) return;
    if (cpclock::now() < t) sleepTo(t);
}

cpclock::Clock::duration CP::refreshInterval()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double hz = screen ? screen->refreshRate() : 0;
    // A screen that tells no rate (or an odd one) counts as the common 60 Hz.
    const double rate = hz >= 10 && hz <= 1000 ? hz : 60;
    return std::chrono::duration_cast<cpclock::Clock::duration>(std::chrono::duration<double>(1 / rate));
}

// 12.5 showings a second.
cpclock::Clock::duration CP::shortestShowing() { return std::chrono::milliseconds(80); }

bool CP::windowsSeen() { return true; }

void CP::beep()
{
    cpdriver::countBeep();
    QApplication::beep();
}
