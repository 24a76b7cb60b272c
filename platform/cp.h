#pragma once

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
    // The system's warning sound.
    static void beep();

    // Tests: a driver runs at every dispatch point, after the pending events, standing
    // in for the user; while one is installed the waits never block.
    static void setDriverForTests(std::function<void()> driver);
    static int beepCountForTests();
};
