#include "platform/parallel_runner.h"

#include <algorithm>

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace {

// Block w of `parts` over [0, count): as equal as possible, the larger ones first.
std::pair<int, int> block(int count, int parts, int w)
{
    const int base = count / parts;
    const int extra = count % parts;
    const int begin = w * base + std::min(w, extra);
    return {begin, begin + base + (w < extra ? 1 : 0)};
}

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
    const std::function<void(int, int)>* fn = nullptr;
    std::vector<std::thread> workers;
};

ParallelRunner::ParallelRunner(int threads)
    : threads_(std::max(1, threads)), shared_(std::make_unique<Shared>())
{
    Shared& s = *shared_;
    for (int w = 1; w < threads_; ++w) {
        s.workers.emplace_back([&s, w, parts = threads_] {
            std::uint64_t seen = 0;
            for (;;) {
                std::unique_lock lock(s.mutex);
                s.wake.wait(lock, [&] { return s.quitting || s.generation != seen; });
                if (s.quitting) return;
                seen = s.generation;
                const auto [begin, end] = block(s.count, parts, w);
                const auto* fn = s.fn;
                lock.unlock();
                if (begin < end) (*fn)(begin, end);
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
        s.fn = &fn;
        s.pending = threads_ - 1;
        ++s.generation;
    }
    s.wake.notify_all();
    const auto [begin, end] = block(count, threads_, 0);
    if (begin < end) fn(begin, end);
    std::unique_lock lock(s.mutex);
    s.done.wait(lock, [&] { return s.pending == 0; });
}

int ParallelRunner::hardwareThreads()
{
    // Asked once: the C library reads it from /sys on every call, and every period asks.
    static const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return threads;
}

#endif
