#include "platform/parallel_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Every index is done exactly once, in blocks that never overlap, whatever the threads
// and the count, call after call on the same runner.
TEST(ParallelRunner, DoesEveryIndexOnceForAnyThreadsAndCount)
{
    for (int threads : {1, 2, 3, 8, 16}) {
        ParallelRunner runner(threads);
        EXPECT_EQ(runner.threads(), threads);
        for (int count : {0, 1, 2, 7, 129, 10000}) {
            for (int repeat = 0; repeat < 3; ++repeat) {
                std::vector<std::atomic<int>> done(static_cast<std::size_t>(count));
                runner.run(count, [&](int begin, int end) {
                    ASSERT_LE(0, begin);
                    ASSERT_LT(begin, end);
                    ASSERT_LE(end, count);
                    for (int i = begin; i < end; ++i) ++done[std::size_t(i)];
                });
                for (int i = 0; i < count; ++i)
                    ASSERT_EQ(done[std::size_t(i)], 1) << threads << " threads, count " << count << ", index " << i;
            }
        }
    }
}

// Each worker makes what it keeps on its own thread, once, before any work of its own;
// the caller makes nothing.
TEST(ParallelRunner, EachWorkerStartsOnItsOwnThreadBeforeItsWork)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    std::multiset<std::thread::id> started;
    std::atomic<int> workedUnstarted{0};
    {
        ParallelRunner runner(4, [&] {
            const std::lock_guard lock(mutex);
            started.insert(std::this_thread::get_id());
        });
        for (int repeat = 0; repeat < 3; ++repeat)
            runner.run(400, [&](int, int) {
                const std::thread::id self = std::this_thread::get_id();
                if (self == caller) return;
                const std::lock_guard lock(mutex);
                if (started.count(self) != 1) ++workedUnstarted;
            });
    }
    EXPECT_EQ(workedUnstarted, 0);
    EXPECT_EQ(started.size(), 3u);
    EXPECT_EQ(std::set<std::thread::id>(started.begin(), started.end()).size(), 3u);
    EXPECT_EQ(started.count(caller), 0u);
}

// Many short calls one after another, on more threads than blocks: a worker that wakes
// late takes nothing of a later call, and every call's blocks run during that call.
TEST(ParallelRunner, LateWorkersTakeNothingOfTheNextCall)
{
    ParallelRunner runner(16);
    std::atomic<int> current{-1};
    std::atomic<int> strays{0};
    for (int call = 0; call < 3000; ++call) {
        const int count = 2 + call % 5;
        std::vector<std::atomic<int>> done(static_cast<std::size_t>(count));
        current = call;
        runner.run(count, [&, call](int begin, int end) {
            if (current != call) ++strays;
            for (int i = begin; i < end; ++i) ++done[std::size_t(i)];
        });
        current = -1;
        for (int i = 0; i < count; ++i) ASSERT_EQ(done[std::size_t(i)], 1) << "call " << call << ", index " << i;
    }
    EXPECT_EQ(strays, 0);
}

}  // namespace
