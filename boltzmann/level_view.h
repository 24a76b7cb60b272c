#pragma once

// The System window's part of a transfer from giver i to receiver k: before the counts
// change, the two particles are erased with their old levels and the old counts;
// afterwards they are drawn with the new ones. Levels above 10 are not shown.
void eraseTransferBoltz(int i, int k);
void drawTransferBoltz(int i, int k);
