/*
 * Gives steady time; the fast flag never alters what now() returns.
 */
#include "platform/cp_clock.h"

namespace cpclock {

namespace {
bool fast = false;
}

Clock::time_point now() { return Clock::now(); }
void setFastForTests(bool f) { fast = f; }
bool isFast() { return fast; }

}  // namespace cpclock
