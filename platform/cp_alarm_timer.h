#pragma once

#include "platform/cp_clock.h"

#include <functional>

// Runs for a number of milliseconds from start(); handles no events.
class CPAlarmTimer {
public:
    CPAlarmTimer(int milliseconds, bool repeat);

    void start();
    bool isRunning() const;  // true from start() until the time has passed
    cpclock::Clock::time_point deadline() const { return deadline_; }

    // Timing runs: fn is called at every start() with the start time and the length.
    static void setStartObserverForTests(std::function<void(cpclock::Clock::time_point, int)> fn);

private:
    int milliseconds_;
    bool started_ = false;
    cpclock::Clock::time_point deadline_{};
};
