#include "platform/parallel_runner.h"

#include <algorithm>
#include <atomic>

#ifndef __EMSCRIPTEN__
#include <sched.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace {

// Blocks per thread: small enough that a thread the system holds back leaves its share
// to the others, large enough that taking a block costs nothing beside its work.
constexpr int blocksPerThread = 8;

}  // namespace

#ifdef __EMSCRIPTEN__

struct ParallelRunner::Shared {};

ParallelRunner::ParallelRunner(int) : threads_(1) {}
ParallelRunner::~ParallelRunner() = default;

void ParallelRunner::run(int count, const std::function<void(int, int)>& fn)
{
    if (count > 0) fn(0, count);
}

int ParallelRunner::hardwareThreads() { return 1; }

#else

struct ParallelRunner::Shared {
    std::mutex mutex;
    std::condition_variable wake;  // workers wait for a new generation
    std::condition_variable done;  // the caller waits for the workers
    std::uint64_t generation = 0;
    int pending = 0;
    bool quitting = false;
    int count = 0;
    int blockSize = 1;
    std::atomic<int> next{0};  // the first index no thread has taken yet
    const std::function<void(int, int)>* fn = nullptr;
    std::vector<std::thread> workers;

    // Takes blocks until none is left.
    void work()
    {
        for (;;) {
            const int begin = next.fetch_add(blockSize, std::memory_order_relaxed);
            if (begin >= count) return;
            (*fn)(begin, std::min(count, begin + blockSize));
        }
    }
};

ParallelRunner::ParallelRunner(int threads)
    : threads_(std::max(1, threads)), shared_(std::make_unique<Shared>())
{
    Shared& s = *shared_;
    for (int w = 1; w < threads_; ++w) {
        s.workers.emplace_back([&s] {
            std::uint64_t seen = 0;
            for (;;) {
                std::unique_lock lock(s.mutex);
                s.wake.wait(lock, [&] { return s.quitting || s.generation != seen; });
                if (s.quitting) return;
                seen = s.generation;
                lock.unlock();
                s.work();
                lock.lock();
                if (--s.pending == 0) s.done.notify_one();
            }
        });
    }
}

ParallelRunner::~ParallelRunner()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->quitting = true;
    }
    shared_->wake.notify_all();
    for (std::thread& w : shared_->workers) w.join();
}

void ParallelRunner::run(int count, const std::function<void(int, int)>& fn)
{
    if (count <= 0) return;
    if (threads_ == 1 || count == 1) {
        fn(0, count);
        return;
    }
    Shared& s = *shared_;
    {
        std::lock_guard lock(s.mutex);
        s.count = count;
        s.blockSize = std::max(1, count / (threads_ * blocksPerThread));
        s.next.store(0, std::memory_order_relaxed);
        s.fn = &fn;
        s.pending = threads_ - 1;
        ++s.generation;
    }
    s.wake.notify_all();
    s.work();
    std::unique_lock lock(s.mutex);
    s.done.wait(lock, [&] { return s.pending == 0; });
}

int ParallelRunner::hardwareThreads()
{
    // The processors this process may run on (taskset, a batch scheduler's cgroup), not
    // all the machine's. Asked once: every period asks.
    static const int threads = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }();
    return threads;
}

#endif
