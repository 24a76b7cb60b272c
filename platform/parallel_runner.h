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
    explicit ParallelRunner(int threads);
    ~ParallelRunner();
    ParallelRunner(const ParallelRunner&) = delete;
    ParallelRunner& operator=(const ParallelRunner&) = delete;

    int threads() const { return threads_; }
    // fn(begin, end) for each block [begin, end) of [0, count), possibly on several
    // threads at once; blocks never overlap.
    void run(int count, const std::function<void(int begin, int end)>& fn);

    // The processors this process may use, by its CPU affinity (1 where there are no
    // threads to start, as in the browser edition).
    static int hardwareThreads();

private:
    struct Shared;
    int threads_;
    std::unique_ptr<Shared> shared_;
};
