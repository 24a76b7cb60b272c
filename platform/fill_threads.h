#pragma once

#include "platform/parallel_runner.h"

// Threads the process shares for filling large pixel areas (new buffers, large
// rectangles, white pages made ahead): made at the first call, on the thread that made
// them; that thread alone uses them, as a runner takes one caller at a time.
namespace fill_threads {

// The shared runner; nullptr on any other thread than the one that made it, and where
// there are no threads to start.
ParallelRunner* pool();

}  // namespace fill_threads
