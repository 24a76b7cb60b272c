#pragma once

#include <functional>

// The main function: geometry, menus, windows, selection phase, run loop, teardown.
void gmain();
// The frame's close handler: the program is to end.
void doCloseFrame();

// One period's work without its timer, shared by the run loop and the export: the steps
// (the time limit ends the run), the displays and the run data, then `wait` if given, in
// which the run loop paces the period and handles the commands chosen meanwhile; last
// the simulation's end of a period, whose pause shows `notice`, if given, between stop()
// and start(). Returns whether it paused.
bool periodWork(const std::function<void()>& wait, void (*notice)());
