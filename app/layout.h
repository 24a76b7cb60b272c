#pragma once

// Registers the selection commands, computes the layout and creates the frame and the
// three child windows of the run; the Graphics window ends up active.
void setup();
