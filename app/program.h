#pragma once

// Building and tearing down the program, shared by gmain, the test fixtures and the
// benchmarks, so that they all get the same program.

// The run as a new process has it: the start values of the run state and the options,
// no simulation chosen, no windows.
void resetRun();

// What gmain builds before the selection phase, for the screen size in force: the
// geometry, the menus, the frame and the three windows; the Graphics window ends up
// active.
void buildProgram();

// Ends a recording, then deletes the windows, the frame and the menus in the teardown
// order and clears their pointers; what was never built is skipped. Where the process ends
// right after (an export), the three child windows are left to its end, which gives their
// memory back at once: a large screen's canvases freed one by one cost milliseconds.
enum class Teardown { whole, processEnds };
void teardownProgram(Teardown how = Teardown::whole);
