#pragma once

// The System window of the Einstein solid: the two solids' bars and, for every
// oscillator, a column of its quanta.

// The bars with their titles, and the oscillators drawn again whole.
void drawSystemEinstein();
