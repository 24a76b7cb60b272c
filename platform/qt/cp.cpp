#include "platform/cp.h"

#include "platform/cp_alarm_timer.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

std::function<void()> driver;
bool driverRunning = false;
int beeps = 0;

void dispatchPending() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// The driver stands in for the user; a dispatch point reached from inside the driver
// itself (a command it chose) does not call it again.
void runDriver()
{
    if (!driver || driverRunning) return;
    driverRunning = true;
    struct Reset {
        ~Reset() { driverRunning = false; }
    } reset;
    std::function<void()> d = driver;  // the driver may replace itself
    d();
}

bool driven() { return static_cast<bool>(driver); }

}  // namespace

void CP::yield()
{
    dispatchPending();
    runDriver();
}

void CP::waitForEvents()
{
    if (driven()) {
        dispatchPending();
        runDriver();
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void CP::dispatchWhileRunning(const CPAlarmTimer& timer)
{
    if (driven()) {
        do {
            dispatchPending();
            runDriver();
        } while (timer.isRunning());
        return;
    }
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
            // Less than a millisecond left: sleep it off, then dispatch what came meanwhile.
            std::this_thread::sleep_for(left);
            dispatchPending();
        }
    }
}

void CP::beep()
{
    ++beeps;
    QApplication::beep();
}

void CP::setDriverForTests(std::function<void()> d) { driver = std::move(d); }

int CP::beepCountForTests() { return beeps; }
