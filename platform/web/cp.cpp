#include "platform/cp.h"

#include "platform/cp_alarm_timer.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_events.h"

#include <chrono>

namespace {

std::function<void()> driver;
bool driverRunning = false;
int beeps = 0;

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

// Every dispatch point lets the browser run at least once, so that the page shows what
// was drawn and the user's actions come in.
void CP::yield()
{
    cpweb::dispatchPending();
    cpweb::suspend(0);
    cpweb::dispatchPending();
    runDriver();
}

void CP::waitForEvents()
{
    if (driven()) {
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
    while (timer.isRunning() && !driven()) {
        using namespace std::chrono;
        const double left = duration<double, std::milli>(timer.deadline() - cpclock::now()).count();
        cpweb::suspend(left);
        suspended = true;
        cpweb::dispatchPending();
    }
    if (!suspended) {
        cpweb::suspend(0);
        cpweb::dispatchPending();
    }
    runDriver();
}

void CP::beep()
{
    ++beeps;
    cpweb_beep();
}

void CP::setDriverForTests(std::function<void()> d) { driver = std::move(d); }

int CP::beepCountForTests() { return beeps; }
