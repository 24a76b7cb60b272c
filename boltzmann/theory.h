#pragma once

// The mean occupation of a level when `particles` particles share `quanta` quanta and
// every distribution of the quanta is equally likely, exact for a finite number of
// particles: particles C(quanta - level + particles - 2, particles - 2)
//                      / C(quanta + particles - 1, particles - 1); 0 above `quanta`.
// Needs particles >= 2.
double expectedOccupation(int particles, int quanta, int level);
