#include "platform/cp.h"

#include "platform/cp_alarm_timer.h"
#include "platform/cp_driver.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

void dispatchPending() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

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
    dispatchPending();
    while (timer.isRunning()) {
        using namespace std::chrono;
        const auto left = timer.deadline() - cpclock::now();
        const auto wholeMilliseconds = duration_cast<milliseconds>(left);
        if (wholeMilliseconds.count() >= 1) {
            // A single-shot timer wakes the blocked dispatch; it is set short of the
            // deadline because the toolkit's timers count whole milliseconds and fire late.
            QTimer wake;
            wake.setTimerType(Qt::PreciseTimer);
            wake.setSingleShot(true);
            wake.start(static_cast<int>(wholeMilliseconds.count()));
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        } else {
            // Less than a millisecond left: what came meanwhile is dispatched first and the
            // rest is slept off, so that the period ends on its deadline; what comes during
            // that sleep waits for the next period's dispatch.
            dispatchPending();
            const auto rest = timer.deadline() - cpclock::now();
            if (rest > rest.zero()) std::this_thread::sleep_for(rest);
        }
    }
}

void CP::beep()
{
    cpdriver::countBeep();
    QApplication::beep();
}
