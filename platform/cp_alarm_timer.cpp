#include "platform/cp_alarm_timer.h"

// `repeat` is kept for the interface only: the program starts a new timer every period.
CPAlarmTimer::CPAlarmTimer(int milliseconds, bool /*repeat*/) : milliseconds_(milliseconds) {}

void CPAlarmTimer::start()
{
    started_ = true;
    deadline_ = cpclock::now() + std::chrono::milliseconds(milliseconds_);
}

bool CPAlarmTimer::isRunning() const
{
    if (!started_ || cpclock::isFast()) return false;
    return cpclock::now() < deadline_;
}
