/*
 * Tracks when periods are due and when the state was last shown. Each period begins with
 * beginPeriod(); after its work showsEnd() decides on a showing, which shown() must record before
 * the next period begins, since it copies start_. nextWake() then counts from that period's due
 * time.
 */
#include "app/run_pace.h"

#include <algorithm>

RunPace::RunPace(Duration refresh, Duration shortestFrame)
    : frame_(std::max(refresh, shortestFrame)), refresh_(refresh), shortestFrame_(shortestFrame)
{
}

RunPace::Clock::time_point RunPace::beginPeriod(Clock::time_point now, Duration length)
{
    // Within a batch periods are late by up to a frame on purpose.
    if (!live_ || now - next_ > (seen_ ? frame_ + lateLimit : unseenLateLimit)) next_ = now;
    live_ = true;
    length_ = length;
    start_ = next_;
    next_ = start_ + length;
    return start_;
}

bool RunPace::showsEnd(Clock::time_point now) const
{
    if (!everShown_) return true;
    if (next_ <= now) return now - lastShown_ >= 2 * frame_;
    return now - lastShown_ >= refresh_;
}

void RunPace::shown(Clock::time_point now)
{
    lastShown_ = now;
    shownStart_ = start_;
    everShown_ = true;
}

RunPace::Clock::time_point RunPace::nextWake() const
{
    const Clock::time_point target = shownStart_ + frame_;
    if (next_ >= target || length_ <= Duration::zero()) return std::max(next_, target);
    // Rounds up to whole periods: with 30 ms periods, an 80 ms frame and next_ at 30, the 50 ms
    // left take 2 periods, so the wake is at 90.
    const auto periods = (target - next_ + length_ - Duration(1)) / length_;
    return next_ + periods * length_;
}
