#pragma once

// The System window of the entropy simulation: the two systems' bars and the cells.

void drawBarsKelvo();
// Redraws the cells that changed since they were last drawn.
void drawSystemKelvo();
void drawCellKelvo(int i);
void drawCellsKelvo();
