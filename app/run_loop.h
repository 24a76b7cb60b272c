#pragma once

#include "app/program.h"

#include <functional>

// The main function: geometry, menus, windows, selection phase, run loop, teardown (of
// the whole program unless the process ends right after).
void gmain(Teardown how = Teardown::whole);
// The frame's close handler: the program is to end.
void doCloseFrame();

// How the caller paces a period. Every period draws what grows from the periods before
// (the curves, the graphs); `showsState`, asked after the steps, tells whether the views
// of the run's state (the values panel, the cells) are brought up to it too, as they
// are where a recording takes the period's picture; left empty, every period shows it.
// `wait` ends the period: the run loop's wait for the next one, in which it handles the
// commands chosen meanwhile; the export has none.
struct PeriodPace {
    std::function<bool()> showsState;
    std::function<void()> wait;

    bool shows() const { return !showsState || showsState(); }
};

// One period's work without its timer, shared by the run loop and the export: the steps
// (the time limit ends the run), the displays and the run data, then the wait; last the
// simulation's end of a period, whose pause shows `notice`, if given, between stop() and
// start(). Returns whether it paused.
bool periodWork(const PeriodPace& pace, void (*notice)());
// The same with every display drawn in every period, and `wait` if given.
bool periodWork(const std::function<void()>& wait, void (*notice)());
