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

ParallelRunner::ParallelRunner(int, std::function<void()>) : threads_(1) {}
ParallelRunner::~ParallelRunner() = default;

void ParallelRunner::run(int count, const std::function<void(int, int)>& fn)
{
    if (count > 0) fn(0, count);
}

void ParallelRunner::start(int count, std::function<void(int, int)> fn) { run(count, fn); }
bool ParallelRunner::help() { return false; }
void ParallelRunner::wait() {}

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
    // A call begun by start(): its work, kept here until wait().
    std::function<void(int, int)> started;
    bool active = false;

    // Takes blocks of call `g` until none is left. The caller waits for its blocks, not
    // for the workers: one that the system holds back has taken no block and holds no one up.
    bool work(std::uint32_t g, const std::function<void(int, int)>* f, int n, int size)
    {
        for (bool took = false;; took = true) {
            std::uint64_t v = next.load(std::memory_order_relaxed);
            int begin = 0;
            do {
                begin = int(std::uint32_t(v));
                if (std::uint32_t(v >> 32) != g || begin >= n) return took;
            } while (!next.compare_exchange_weak(v, v + std::uint64_t(size), std::memory_order_relaxed));
            (*f)(begin, std::min(n, begin + size));
            if (unfinished.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                const std::lock_guard lock(mutex);
                done.notify_all();
            }
        }
    }
};

ParallelRunner::ParallelRunner(int threads, std::function<void()> atStart)
    : threads_(std::max(1, threads)), shared_(std::make_unique<Shared>())
{
    Shared& s = *shared_;
    for (int w = 1; w < threads_; ++w) {
        s.workers.emplace_back([&s, atStart] {
            if (atStart) atStart();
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
    wait();
    {
        std::lock_guard lock(shared_->mutex);
        shared_->quitting = true;
    }
    shared_->wake.notify_all();
    for (std::thread& w : shared_->workers) w.join();
}

void ParallelRunner::run(int count, const std::function<void(int, int)>& fn)
{
    wait();
    if (count <= 0) return;
    if (threads_ == 1 || count == 1) {
        fn(0, count);
        return;
    }
    begin(count, &fn, 1);
    Shared& s = *shared_;
    s.work(s.generation, &fn, count, s.blockSize);
    std::unique_lock lock(s.mutex);
    s.done.wait(lock, [&] { return s.unfinished.load(std::memory_order_acquire) == 0; });
}

void ParallelRunner::start(int count, std::function<void(int, int)> fn)
{
    wait();
    if (count <= 0) return;
    if (threads_ == 1) {
        fn(0, count);
        return;
    }
    Shared& s = *shared_;
    s.started = std::move(fn);
    s.active = true;
    begin(count, &s.started, 0);
}

bool ParallelRunner::help()
{
    Shared& s = *shared_;
    return s.active && s.work(s.generation, &s.started, s.count, s.blockSize);
}

void ParallelRunner::wait()
{
    Shared& s = *shared_;
    if (!s.active) return;
    help();
    {
        std::unique_lock lock(s.mutex);
        s.done.wait(lock, [&] { return s.unfinished.load(std::memory_order_acquire) == 0; });
    }
    s.active = false;
    s.started = nullptr;
}

void ParallelRunner::begin(int count, const std::function<void(int, int)>* fn, int callerBlocks)
{
    Shared& s = *shared_;
    const int blockSize = std::max(1, count / (threads_ * blocksPerThread));
    const int blocks = (count + blockSize - 1) / blockSize;
    {
        std::lock_guard lock(s.mutex);
        ++s.generation;
        s.fn = fn;
        s.count = count;
        s.blockSize = blockSize;
        s.unfinished.store(blocks, std::memory_order_relaxed);
        s.next.store(std::uint64_t(s.generation) << 32, std::memory_order_relaxed);
    }
    // As many workers as there are blocks beside the caller's: a few runs wake a few.
    const int wanted = blocks - callerBlocks;
    if (wanted >= threads_ - 1)
        s.wake.notify_all();
    else
        for (int w = 0; w < wanted; ++w) s.wake.notify_one();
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
