#include "app/run_pace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono;
using Clock = RunPace::Clock;

// A run of `periods` periods through the run loop's use of the pace, on a clock of its
// own: each period's work takes `work`, a shown end waits (dispatching) until the next
// wake, another sleeps until its successor is due or goes straight on. The run's last
// period is shown, as the run stops there.
struct PacedRun {
    std::vector<int> shownPeriods;
    std::vector<Clock::time_point> shownAt;
    int waits = 0;  // sleeps and dispatching waits: the times the program wakes up
    std::vector<Clock::time_point> starts;  // the times the periods count from
    Clock::time_point firstStart, lastEnd;
};

PacedRun paced(milliseconds length, int periods, Clock::duration refresh = milliseconds(16),
               Clock::duration work = microseconds(100), int lateAt = -1, milliseconds late = {}, bool seen = true,
               milliseconds shortest = milliseconds(80))
{
    RunPace pace(refresh, shortest);
    PacedRun run;
    Clock::time_point now{seconds(1000)};
    for (int k = 0; k < periods; ++k) {
        if (k == lateAt) now += late;
        const Clock::time_point start = pace.beginPeriod(now, length);
        if (k == 0) run.firstStart = start;
        run.starts.push_back(start);
        now += work;
        const Clock::time_point deadline = start + length;
        if (pace.showsEnd(now) || k == periods - 1) {
            run.shownPeriods.push_back(k);
            run.shownAt.push_back(now);
            pace.shown(now);
            pace.setSeen(seen);
            // The run's last period waits for its own end only.
            now = std::max({now, deadline, k == periods - 1 ? deadline : pace.nextWake()});
            ++run.waits;
        } else if (now < deadline) {
            now = deadline;
            ++run.waits;
        }
        run.lastEnd = std::max(now, deadline);
    }
    return run;
}

struct SpeedCase {
    int speed;
    int shownEvery;  // periods from one showing to the next
    int shortestMs = 80;  // the platform's shortest showing: the desktop's 80 ms, the page's 100 ms
};

class RunPaceSpeeds : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(RunPaceSpeeds, RunKeepsItsPaceAndShowsOncePerFrameAtMost)
{
    const auto [speed, every, shortestMs] = GetParam();
    const milliseconds length(1000 / speed), shortest(shortestMs);
    const int periods = speed >= 50 ? 2000 : 100;
    const PacedRun run = paced(length, periods, milliseconds(16), microseconds(100), -1, {}, true, shortest);

    // The run lasts its nominal time, to a period.
    const auto total = run.lastEnd - run.firstStart;
    EXPECT_GE(total, periods * length);
    EXPECT_LE(total, periods * length + length);

    // Shown at every n-th period, never twice within a frame (the shortest showing or a period).
    for (std::size_t i = 1; i < run.shownPeriods.size(); ++i) {
        if (run.shownPeriods[i] == periods - 1) break;  // the run's end is always shown
        EXPECT_EQ(run.shownPeriods[i] - run.shownPeriods[i - 1], every) << "showing " << i;
        EXPECT_GE(run.shownAt[i] - run.shownAt[i - 1], std::min(shortest, length * every) - milliseconds(1));
    }
    // The program wakes once a showing, not once a period.
    EXPECT_LE(run.waits, periods / every + 2);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RunPaceSpeeds,
                         ::testing::Values(SpeedCase{100, 8}, SpeedCase{50, 4}, SpeedCase{30, 3}, SpeedCase{12, 1},
                                           SpeedCase{1, 1}, SpeedCase{100, 10, 100}, SpeedCase{50, 5, 100},
                                           SpeedCase{12, 2, 100}, SpeedCase{5, 1, 100}),
                         [](const auto& info) {
                             return "speed" + std::to_string(info.param.speed) + "every" +
                                    std::to_string(info.param.shortestMs) + "ms";
                         });

TEST(RunPaceTest, TheRunsLastPeriodIsShownOnTime)
{
    // 2000 and 5000 periods at speed 100: the last one starts at its own time.
    for (int periods : {2000, 5000}) {
        const PacedRun run = paced(milliseconds(10), periods);
        EXPECT_EQ(run.shownPeriods.back(), periods - 1);
        EXPECT_LE(run.lastEnd - run.firstStart, periods * milliseconds(10) + milliseconds(1)) << periods;
    }
}

TEST(RunPaceTest, ADelayIsMadeUpUpToTheLimitAndNotBeyond)
{
    // 30 ms late (waking late, a busy moment): every period keeps its time, the ones
    // after the delay made one after another until they are on time again.
    const PacedRun small = paced(milliseconds(10), 400, milliseconds(16), microseconds(100), 100, milliseconds(30));
    for (int k = 0; k < 400; ++k) EXPECT_EQ(small.starts[k], small.firstStart + k * milliseconds(10)) << k;
    // Held 2 s (a dialog): the run goes on from there, without a burst of periods.
    const PacedRun held = paced(milliseconds(10), 400, milliseconds(16), microseconds(100), 100, seconds(2));
    EXPECT_GE(held.starts[100], held.firstStart + 100 * milliseconds(10) + seconds(2));
    for (int k = 101; k < 400; ++k) EXPECT_EQ(held.starts[k], held.starts[100] + (k - 100) * milliseconds(10)) << k;
}

TEST(RunPaceTest, WindowsNoOneSeesWakeOnceASecondAndTheRunKeepsItsPace)
{
    // On time, and woken 3 s late once (a browser holds a hidden tab's timers back).
    for (const milliseconds late : {milliseconds(0), milliseconds(3000)}) {
        const PacedRun run = paced(milliseconds(10), 2000, milliseconds(16), microseconds(100), 700, late, false);
        for (int k = 0; k < 2000; ++k) ASSERT_EQ(run.starts[k], run.firstStart + k * milliseconds(10)) << k;
        // The last periods are made when the program wakes, up to a batch after their time.
        EXPECT_LE(run.lastEnd - run.firstStart, 2000 * milliseconds(10) + RunPace::unseenFrame + milliseconds(11));
        EXPECT_LE(run.waits, 20000 / 1000 + 3);
        if (late > milliseconds(0)) continue;  // the periods held back are made in one batch
        for (std::size_t i = 2; i + 1 < run.shownAt.size(); ++i)
            EXPECT_GE(run.shownAt[i] - run.shownAt[i - 1], RunPace::unseenFrame - milliseconds(1)) << "batch " << i;
    }
}

TEST(RunPaceTest, ASlowDisplayIsShownNoMoreOftenThanItRefreshes)
{
    // A display of 10 pictures a second.
    const PacedRun run = paced(milliseconds(10), 400, milliseconds(100));
    for (std::size_t i = 1; i + 1 < run.shownAt.size(); ++i)
        EXPECT_GE(run.shownAt[i] - run.shownAt[i - 1], milliseconds(100) - milliseconds(1));
}

TEST(RunPaceTest, PeriodsLongerThanTheirLengthStillShowNowAndThen)
{
    // The machine cannot keep up: each period's work takes 15 ms of its 10.
    const PacedRun run = paced(milliseconds(10), 200, milliseconds(16), milliseconds(15));
    ASSERT_GE(run.shownAt.size(), 2u);
    for (std::size_t i = 1; i < run.shownAt.size(); ++i)
        EXPECT_LE(run.shownAt[i] - run.shownAt[i - 1], milliseconds(200)) << "showing " << i;
}

}  // namespace
