#pragma once

#include "platform/cp_clock.h"

// Wakes the blocked dispatch at a set time. Linux: a kernel timer the dispatch watches,
// exact to the microsecond. Elsewhere: one of the toolkit's timers, which count whole
// milliseconds and fire late, so it is set short of the time and the rest is slept.
namespace wake_timer {

// Sets the next wake-up at or before `t`, replacing the one set before; false when that
// cannot be done before `t` (a toolkit timer with less than a millisecond to go).
bool setAt(cpclock::Clock::time_point t);

}  // namespace wake_timer
