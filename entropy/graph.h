#pragma once

#include <cstdint>
#include <vector>

// The Graphics window of the entropy simulation: the entropies over time.

// What the time view keeps of a run: every point plotted since the reset, so that the
// curves can be drawn again whole, the previous point of the curves (an ensemble's
// means too) and where its titles stand, as the window was last chosen.
struct KelvoTimeCurves {
    struct Point {
        std::int32_t t;
        std::int16_t split;
    };
    std::vector<Point> history;
    std::int32_t told = 0;
    double S1old = 0.0;
    double S2old = 0.0;
    double Sold = 0.0;
    bool timeTitleUnder = false, entropyTitleOver = false;
};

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
