#pragma once

#include <cstdint>

// The Graphics window of the entropy simulation: the entropies over time.

// Previous point of the time plot.
extern std::int32_t told;
extern double S1old;
extern double S2old;
extern double Sold;

// Keeps the texts to the room the plot's layout gives them; once, at the set-up.
void fitGraphTextKelvo();
// The empty plot: frame, axes, ticks and their labels.
void drawPlotKelvo();
// The entropies of the equilibrium split, as lines across the plot with their values.
void drawEquilibriumKelvo();
// Extends the three curves from the previous point to (t, S1), (t, S2), (t, S).
void drawKelvo(long t, double S1, double S2, double S);
// The Graphics window in the view chosen, drawn again whole from the run's history.
void redrawGraphKelvo();
// Records run 0's split of the period shown at time t, as drawKelvo does.
void notePeriodKelvo(long t);
// Forgets the points and splits recorded since the last reset.
void clearHistoryKelvo();
