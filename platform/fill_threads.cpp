#include "platform/fill_threads.h"

#include <algorithm>
#include <thread>

namespace fill_threads {

ParallelRunner* pool()
{
#ifdef __EMSCRIPTEN__
    return nullptr;
#else
    // Filling takes the memory's speed: a few threads reach it.
    static const std::thread::id owner = std::this_thread::get_id();
    static ParallelRunner runner(std::min(ParallelRunner::hardwareThreads(), 5));
    if (std::this_thread::get_id() != owner || runner.threads() < 2) return nullptr;
    return &runner;
#endif
}

}  // namespace fill_threads
