#pragma once

#include "platform/cp_clock.h"

#include <algorithm>
#include <chrono>

// The two clocks of a run on screen.
//
// The periods keep the run's pace: each one is due a period's length after the one
// before, counted from that one's own time, so that waking delays do not add up over a
// run; a period that starts more than `lateLimit` after its time (a dialog held the
// program, the machine was busy) counts anew from its start, and that delay is not made
// up. While no one can see the windows the browser may wake the program late by far more
// (a tab not in front, a minute at a time): then the periods keep their times up to
// `unseenLateLimit`, made one after another on waking.
//
// The windows show the run's state on a clock of their own: at the end of every n-th
// period, n periods making at least a frame (the platform's shortest showing, 80 ms on
// the desktop), so that at speed 100 the desktop shows the state at every 8th period,
// 12.5 times a second, and at speed 12 and below at every period.
// The periods in between make no wait of their own: the program sleeps from one showing
// to the time of the next shown period and makes those due meanwhile one after another,
// so that it wakes once a frame and not once a period. A showing comes never sooner than
// the display's refresh interval after the last one. While no one can see the windows,
// the batches last `unseenFrame`: the program wakes once a second, makes the periods due
// and draws nothing; the first batch's end after they can be seen again shows the state.
class RunPace {
public:
    using Clock = cpclock::Clock;
    using Duration = Clock::duration;

    static constexpr Duration lateLimit = std::chrono::milliseconds(50);
    // While no one can see the windows, the program wakes this often, and each time makes
    // the periods due.
    static constexpr Duration unseenFrame = std::chrono::milliseconds(1000);
    static constexpr Duration unseenLateLimit = std::chrono::minutes(2);

    // `shortestFrame`: the shortest time between two showings of the run's state.
    RunPace(Duration refresh, Duration shortestFrame);

    // After a pause (Start/Resume, the end of a notice): the next period starts when it begins.
    void restart() { live_ = false; }
    // A period of `length` begins at `now`; returns the time it counts from. The next
    // period is due one length later.
    Clock::time_point beginPeriod(Clock::time_point now, Duration length);
    Clock::time_point nextPeriod() const { return next_; }
    // Whether the end of the period begun last, reached at `now`, ends a batch (shows the
    // run's state where the windows can be seen): the first end, and the end of each batch
    // of periods, where the next one is not due yet; within a batch only where the
    // showings have fallen two frames behind.
    bool showsEnd(Clock::time_point now) const;
    void shown(Clock::time_point now);
    // Whether the windows can be seen: the frame's length from now on.
    void setSeen(bool seen)
    {
        seen_ = seen;
        frame_ = seen ? std::max(refresh_, shortestFrame_) : unseenFrame;
    }
    // After a showing: the time of the next shown period, the first whose time comes a
    // frame or more after that of the period shown.
    Clock::time_point nextWake() const;

private:
    Duration frame_;
    Duration refresh_;
    Duration shortestFrame_;
    bool seen_ = true;
    bool live_ = false;
    bool everShown_ = false;
    Duration length_{};
    Clock::time_point start_{};       // the period begun last
    Clock::time_point next_{};        // the time the next period is due
    Clock::time_point lastShown_{};   // when the windows last showed the state
    Clock::time_point shownStart_{};  // the time of the period shown then
};
