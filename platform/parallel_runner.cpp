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
    std::condition_variable wake;  // workers wait for a new call
    std::condition_variable done;  // the caller waits for its last block
    bool quitting = false;
    // The call's work, set under the mutex with its generation.
    std::uint32_t generation = 0;
    const std::function<void(int, int)>* fn = nullptr;
    int count = 0;
    int blockSize = 1;
    // The call's generation (upper half) and the first index no thread has taken yet
    // (lower half): a worker that wakes only after its call is over finds another
    // generation there and takes nothing of the next call's work.
    std::atomic<std::uint64_t> next{0};
    std::atomic<int> unfinished{0};  // blocks of the call not yet done
    std::vector<std::thread> workers;

    // Takes blocks of call `g` until none is left. The caller waits for its blocks, not
    // for the workers: one that the system holds back has taken no block and holds no one up.
    void work(std::uint32_t g, const std::function<void(int, int)>* f, int n, int size)
    {
        for (;;) {
            std::uint64_t v = next.load(std::memory_order_relaxed);
            int begin = 0;
            do {
                begin = int(std::uint32_t(v));
                if (std::uint32_t(v >> 32) != g || begin >= n) return;
            } while (!next.compare_exchange_weak(v, v + std::uint64_t(size), std::memory_order_relaxed));
            (*f)(begin, std::min(n, begin + size));
            if (unfinished.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                const std::lock_guard lock(mutex);
                done.notify_all();
            }
        }
    }
};

ParallelRunner::ParallelRunner(int threads)
    : threads_(std::max(1, threads)), shared_(std::make_unique<Shared>())
{
    Shared& s = *shared_;
    for (int w = 1; w < threads_; ++w) {
        s.workers.emplace_back([&s] {
            std::uint32_t seen = 0;
            for (;;) {
                std::unique_lock lock(s.mutex);
                s.wake.wait(lock, [&] { return s.quitting || s.generation != seen; });
                if (s.quitting) return;
                seen = s.generation;
                const std::function<void(int, int)>* fn = s.fn;
                const int count = s.count, blockSize = s.blockSize;
                lock.unlock();
                s.work(seen, fn, count, blockSize);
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
    const int blockSize = std::max(1, count / (threads_ * blocksPerThread));
    const int blocks = (count + blockSize - 1) / blockSize;
    std::uint32_t generation = 0;
    {
        std::lock_guard lock(s.mutex);
        generation = ++s.generation;
        s.fn = &fn;
        s.count = count;
        s.blockSize = blockSize;
        s.unfinished.store(blocks, std::memory_order_relaxed);
        s.next.store(std::uint64_t(generation) << 32, std::memory_order_relaxed);
    }
    // As many workers as there are blocks beside the caller's first: a few runs wake a few.
    if (blocks - 1 >= threads_ - 1)
        s.wake.notify_all();
    else
        for (int w = 0; w < blocks - 1; ++w) s.wake.notify_one();
    s.work(generation, &fn, count, blockSize);
    std::unique_lock lock(s.mutex);
    s.done.wait(lock, [&] { return s.unfinished.load(std::memory_order_acquire) == 0; });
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
