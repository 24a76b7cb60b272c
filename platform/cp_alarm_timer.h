#pragma once

#include "platform/cp_clock.h"

// Runs for a number of milliseconds from start(); handles no events.
class CPAlarmTimer {
public:
    CPAlarmTimer(int milliseconds, bool repeat);

    void start();
    bool isRunning() const;  // true from start() until the time has passed
    cpclock::Clock::time_point deadline() const { return deadline_; }

private:
    int milliseconds_;
    bool started_ = false;
    cpclock::Clock::time_point deadline_{};
};
