#pragma once

#include "platform/cp_clock.h"

#include <functional>

class CPAlarmTimer;

// Event dispatch. Events (menu commands, repaints, dialogs) are dispatched only here
// and inside modal dialogs; drawing on a canvas never dispatches.
class CP {
public:
    // Dispatches every pending event and returns.
    static void yield();
    // Blocks until at least one event arrives, then dispatches what is pending.
    // An idle program waiting here uses no CPU.
    static void waitForEvents();
    // Dispatches events until the timer has run out; dispatches at least once, also
    // when the timer has already run out.
    static void dispatchWhileRunning(const CPAlarmTimer& timer);
    // The same until the time `t`; under the fast test clock, one dispatch. A wait begun
    // while the windows cannot be seen ends as soon as they can.
    static void dispatchUntil(cpclock::Clock::time_point t);
    // Waits until `t` without dispatching: what comes meanwhile waits for the next
    // dispatch. Returns at once under the fast test clock.
    static void sleepUntil(cpclock::Clock::time_point t);
    // The time between two pictures of the display (its refresh interval).
    static cpclock::Clock::duration refreshInterval();
    // The shortest time between two showings of a running run's state.
    static cpclock::Clock::duration shortestShowing();
    // Whether the program's windows can be seen at all (not so in a browser tab that is
    // not in front).
    static bool windowsSeen();
    // The system's warning sound.
    static void beep();

    // Tests: a driver runs at every dispatch point, after the pending events, standing
    // in for the user; while one is installed the waits never block.
    static void setDriverForTests(std::function<void()> driver);
    static int beepCountForTests();
};
