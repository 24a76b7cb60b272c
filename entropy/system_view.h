#pragma once

#include "entropy/sizes.h"

// The System window of the entropy simulation: the two systems' bars and the cells.

// What the window keeps of a run: each cell as last drawn; the room the row gives a bar
// besides its cells, at the left of system 1's cells or at the right of system 2's, where
// a bar would be narrower than its title; and the half height of a cell's disc, which
// keeps below the titles. The room and the disc are set with the bars.
struct KelvoSystemDrawn {
    bool popold[maxTotalCells] = {};
    int roomBefore = 0, roomAfter = 0;
    int discLimit = 1 << 20;
};

void drawBarsKelvo();
// Redraws the cells that changed since they were last drawn.
void drawSystemKelvo();
void drawCellKelvo(int i);
void drawCellsKelvo();
