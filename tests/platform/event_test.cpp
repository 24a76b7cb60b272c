/*
 * Checks how CP hands control to pending Qt events and to a test driver, a callback that runs
 * after the events at each dispatch point. The tests queue single-shot timers, call yield,
 * waitForEvents or dispatchWhileRunning, and look at what has run. The driver and the fast clock
 * are global, so the fixture resets both after each test.
 */
#include "platform/cp.h"
#include "platform/cp_alarm_timer.h"
#include "platform/cp_clock.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

class EventTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CP::setDriverForTests(nullptr);
        cpclock::setFastForTests(false);
    }
};

TEST_F(EventTest, YieldDispatchesPendingEvents)
{
    int fired = 0;
    QTimer::singleShot(0, [&] { ++fired; });
    QTimer::singleShot(0, [&] { ++fired; });
    CP::yield();
    EXPECT_EQ(fired, 2);
}

TEST_F(EventTest, WaitForEventsBlocksUntilAnEventArrives)
{
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    int waits = 0;
    // Each wait may return for an unrelated event, hence the loop. The limit of 1000 ends it if
    // the timer fails to fire, and the bound of 50 below catches a wait that returns at once
    // without blocking.
    while (!fired && waits < 1000) {
        CP::waitForEvents();
        ++waits;
    }
    EXPECT_TRUE(fired);
    EXPECT_LT(waits, 50) << "waiting should block, not spin";
}

TEST_F(EventTest, DispatchWhileRunningHandlesEventsUntilTheTimerHasRunOut)
{
    CPAlarmTimer timer(40, false);
    timer.start();
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    CP::dispatchWhileRunning(timer);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_TRUE(fired);
}

TEST_F(EventTest, DispatchWhileRunningDispatchesOnceWhenAlreadyLate)
{
    // A timer of length 0 has run out before the call, so a loop that tests the timer first would
    // handle nothing. One dispatch is still owed, or late callers would starve the events.
    CPAlarmTimer timer(0, false);
    timer.start();
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    CP::dispatchWhileRunning(timer);
    EXPECT_TRUE(fired);
}

TEST_F(EventTest, DriverRunsOnceAtEachDispatchPointAfterThePendingEvents)
{
    std::vector<std::string> log;
    CP::setDriverForTests([&] { log.push_back("driver"); });
    QTimer::singleShot(0, [&] { log.push_back("event"); });
    CP::yield();
    CP::waitForEvents();  // does not block while a driver is installed
    // The fast clock lets the long timer end after a single dispatch. The log is then "event" and
    // "driver" from yield, and one "driver" each from waitForEvents and dispatchWhileRunning.
    cpclock::setFastForTests(true);
    CPAlarmTimer timer(60'000, false);
    timer.start();
    CP::dispatchWhileRunning(timer);
    EXPECT_EQ(log, (std::vector<std::string>{"event", "driver", "driver", "driver"}));
}

TEST_F(EventTest, DriverIsCalledUntilARealTimerHasRunOut)
{
    int calls = 0;
    CP::setDriverForTests([&] { ++calls; });
    CPAlarmTimer timer(20, false);
    timer.start();
    CP::dispatchWhileRunning(timer);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_GE(calls, 1);
}

TEST_F(EventTest, DispatchFromInsideTheDriverDoesNotCallItAgain)
{
    int calls = 0;
    int events = 0;
    // The driver dispatches again from within itself. The inner yield runs the queued event but
    // skips the driver, which would otherwise recurse without end; the second outer yield shows
    // that the driver is callable again afterwards.
    CP::setDriverForTests([&] {
        ++calls;
        QTimer::singleShot(0, [&] { ++events; });
        CP::yield();
        CP::waitForEvents();
    });
    CP::yield();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(events, 1) << "the inner dispatch still handles events";
    CP::yield();
    EXPECT_EQ(calls, 2);
}

TEST_F(EventTest, DriverMayRemoveItself)
{
    int calls = 0;
    CP::setDriverForTests([&] {
        ++calls;
        CP::setDriverForTests(nullptr);
    });
    CP::yield();
    CP::yield();
    EXPECT_EQ(calls, 1);
}

TEST_F(EventTest, BeepsAreCounted)
{
    // The counter covers the whole process, so the test compares against its value at the start.
    const int before = CP::beepCountForTests();
    CP::beep();
    CP::beep();
    EXPECT_EQ(CP::beepCountForTests(), before + 2);
}

}  // namespace
