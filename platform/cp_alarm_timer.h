#pragma once

#include "platform/cp_clock.h"

#include <functional>

// Runs for a number of milliseconds from start(); handles no events.
class CPAlarmTimer {
public:
    CPAlarmTimer(int milliseconds, bool repeat);

    void start();
    // Runs until `begin` plus its length: a period counted from its own time, which may
    // lie a little in the past, so that waking delays do not add up over a run.
    void startAt(cpclock::Clock::time_point begin);
    bool isRunning() const;  // true from start() until the time has passed
    cpclock::Clock::time_point deadline() const { return deadline_; }

    // Timing runs: fn is called at every start() or startAt() with the time it was
    // called and the length.
    static void setStartObserverForTests(std::function<void(cpclock::Clock::time_point, int)> fn);

private:
    int milliseconds_;
    bool started_ = false;
    cpclock::Clock::time_point deadline_{};
};
