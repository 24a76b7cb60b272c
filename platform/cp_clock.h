#pragma once

#include <chrono>

// The steady clock behind the alarm timer and the period waits. Tests may switch on a
// fast clock under which every alarm has already run out, so that whole runs go
// through the real loop with periods of zero length. The program never does.
namespace cpclock {

using Clock = std::chrono::steady_clock;

Clock::time_point now();
void setFastForTests(bool fast);
bool isFast();

}  // namespace cpclock
