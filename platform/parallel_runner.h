#pragma once

#include <functional>
#include <memory>

// Runs a piece of work over the indexes 0..count-1 on a fixed set of threads: the
// caller's and threads - 1 workers that wait between calls. run() returns only when
// every index has been done. The indexes are split into contiguous blocks that the
// threads take in turn, each block once; work whose result depends only on its own
// indexes is therefore the same for every number of threads.
class ParallelRunner {
public:
    // Each worker calls `atStart` first, on its own thread (to make what it keeps for the
    // work to come, such as its memory), before it takes any work.
    explicit ParallelRunner(int threads, std::function<void()> atStart = {});
    ~ParallelRunner();
    ParallelRunner(const ParallelRunner&) = delete;
    ParallelRunner& operator=(const ParallelRunner&) = delete;

    int threads() const { return threads_; }
    // fn(begin, end) for each block [begin, end) of [0, count), possibly on several
    // threads at once; blocks never overlap.
    void run(int count, const std::function<void(int begin, int end)>& fn);

    // The same work begun on the workers alone: start() returns at once and the caller
    // goes on with work of its own; help() takes blocks no worker has taken yet, if any
    // (false when it took none); wait() helps and returns once every block is done. A
    // call still going is waited for by the next start() or run() and the destructor.
    // With one thread start() does the work itself.
    void start(int count, std::function<void(int begin, int end)> fn);
    bool help();
    void wait();

    // The processors this process may use, by its CPU affinity (1 where there are no
    // threads to start, as in the browser edition).
    static int hardwareThreads();

private:
    // Sets up a call of fn over [0, count) and wakes the workers its blocks want beside
    // the `callerBlocks` the caller takes itself.
    void begin(int count, const std::function<void(int, int)>* fn, int callerBlocks);
    struct Shared;
    int threads_;
    std::unique_ptr<Shared> shared_;
};
