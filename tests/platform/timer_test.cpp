#include "platform/cp_alarm_timer.h"
#include "platform/cp_clock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class TimerTest : public ::testing::Test {
protected:
    void TearDown() override { cpclock::setFastForTests(false); }
};

TEST_F(TimerTest, RunsFromStartUntilItsTimeHasPassed)
{
    CPAlarmTimer longOne(60'000, false);
    EXPECT_FALSE(longOne.isRunning()) << "not started yet";
    longOne.start();
    EXPECT_TRUE(longOne.isRunning());

    CPAlarmTimer shortOne(1, false);
    shortOne.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(shortOne.isRunning());
    EXPECT_GE(cpclock::now(), shortOne.deadline());
}

TEST_F(TimerTest, UnderTheFastClockEveryTimerHasAlreadyRunOut)
{
    cpclock::setFastForTests(true);
    EXPECT_TRUE(cpclock::isFast());
    CPAlarmTimer timer(60'000, false);
    timer.start();
    EXPECT_FALSE(timer.isRunning());
    cpclock::setFastForTests(false);
    EXPECT_TRUE(timer.isRunning()) << "the real clock sees the same deadline";
}

TEST_F(TimerTest, ZeroLengthTimerIsNeverRunning)
{
    CPAlarmTimer timer(0, false);
    timer.start();
    EXPECT_FALSE(timer.isRunning());
}

}  // namespace
