#include "platform/cp.h"

#include "platform/cp_alarm_timer.h"
#include "platform/cp_driver.h"
#include "platform/qt/qt_canvas_widget.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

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

// A thread wakes some tens of microseconds after its sleep's end (longer on a busy
// machine), and every period would be that much longer than its length. So the sleep
// ends this much early and the rest is spun: the lead is learnt from the wakings as the
// periods go, aiming at three in four wakings before the deadline; the spin is a few
// microseconds then, and a late waking is late by little.
std::chrono::nanoseconds wakeLead{std::chrono::microseconds(20)};
constexpr std::chrono::nanoseconds maxWakeLead = std::chrono::microseconds(100);

// Returns at the deadline or just after it, never before.
void sleepUntil(cpclock::Clock::time_point deadline)
{
    using namespace std::chrono;
    const auto wake = deadline - wakeLead;
    auto now = cpclock::now();
    if (now < wake) {
        std::this_thread::sleep_for(wake - now);
        now = cpclock::now();
        wakeLead += now > deadline ? nanoseconds(750) : nanoseconds(-250);
        wakeLead = std::clamp(wakeLead, nanoseconds::zero(), maxWakeLead);
    }
    while (now < deadline) now = cpclock::now();
}

// One timer for every wait, owned by the application.
QTimer& wakeTimer()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(true);
    }
    return *timer;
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
        using namespace std::chrono;
        const auto left = timer.deadline() - cpclock::now();
        const auto wholeMilliseconds = duration_cast<milliseconds>(left);
        if (wholeMilliseconds.count() >= 1) {
            // A single-shot timer wakes the blocked dispatch; it is set short of the
            // deadline because the toolkit's timers count whole milliseconds and fire late.
            QTimer& wake = wakeTimer();
            wake.start(static_cast<int>(wholeMilliseconds.count()));
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            wake.stop();
        } else if (!dispatched) {
            dispatchPending();
        } else {
            // Less than a millisecond left: slept off, so that the period ends on its
            // deadline. What came since the wake-up waits for the next period's dispatch.
            sleepUntil(timer.deadline());
        }
        dispatched = true;
    }
    if (!dispatched) dispatchPending();
}

void CP::beep()
{
    cpdriver::countBeep();
    QApplication::beep();
}
