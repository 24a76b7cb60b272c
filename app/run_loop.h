#pragma once

// The main function: geometry, menus, windows, selection phase, run loop, teardown.
void gmain();
// The frame's close handler: the program is to end.
void doCloseFrame();
