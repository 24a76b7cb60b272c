#pragma once

#include <functional>

// The main function: geometry, menus, windows, selection phase, run loop, teardown.
void gmain();
// The frame's close handler: the program is to end.
void doCloseFrame();

// One period's work without its timer, shared by the run loop and the export: the step
// and the displays (the Boltzmann period then advances t), then `wait` if given, in
// which the run loop paces the period and handles the commands chosen meanwhile.
// The entropy period ends with the equilibrium test; its pause shows `notice`, if
// given, between stop() and start(). Returns whether it paused.
bool entropyPeriodWork(const std::function<void()>& wait, void (*notice)());
void boltzmannPeriodWork(const std::function<void()>& wait);
