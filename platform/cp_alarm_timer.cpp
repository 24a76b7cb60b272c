#include "platform/cp_alarm_timer.h"

namespace {
std::function<void(cpclock::Clock::time_point, int)> startObserver;
}

// `repeat` is kept for the interface only: the program starts a new timer every period.
CPAlarmTimer::CPAlarmTimer(int milliseconds, bool /*repeat*/) : milliseconds_(milliseconds) {}

void CPAlarmTimer::start() { startAt(cpclock::now()); }

void CPAlarmTimer::startAt(cpclock::Clock::time_point begin)
{
    started_ = true;
    deadline_ = begin + std::chrono::milliseconds(milliseconds_);
    if (startObserver) startObserver(cpclock::now(), milliseconds_);
}

bool CPAlarmTimer::isRunning() const
{
    if (!started_ || cpclock::isFast()) return false;
    return cpclock::now() < deadline_;
}

void CPAlarmTimer::setStartObserverForTests(std::function<void(cpclock::Clock::time_point, int)> fn)
{
    startObserver = std::move(fn);
}
