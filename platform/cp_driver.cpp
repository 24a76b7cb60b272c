/*
 * Keeps the driver and the beep count in file-level state that the cpdriver and CP functions
 * share, with a flag that stops run() from nesting.
 */
#include "platform/cp_driver.h"

#include "platform/cp.h"

#include <utility>

namespace {

std::function<void()> driver;
bool driverRunning = false;
int beeps = 0;

}  // namespace

namespace cpdriver {

void run()
{
    if (!driver || driverRunning) return;
    driverRunning = true;
    // Clears the flag even when the driver throws; otherwise later calls would return at once.
    struct Reset {
        ~Reset() { driverRunning = false; }
    } reset;
    std::function<void()> d = driver;  // the driver may replace itself
    d();
}

bool driven() { return static_cast<bool>(driver); }

void countBeep() { ++beeps; }

}  // namespace cpdriver

void CP::setDriverForTests(std::function<void()> d) { driver = std::move(d); }

int CP::beepCountForTests() { return beeps; }
