#pragma once

#include <vector>

struct KelvoEnsembleState;

// The Graphics window of an ensemble: the mean S1, S2 and S with a band of one standard
// deviation on either side, extended by one piece per period like the single run's
// curves. The reference lines are drawn again over the bands.

// What the view keeps of a run: what each period since the reset drew (its time, and the
// mean and deviation of S1, S2 and S), and the previous point of the bands, in bits; the
// means' previous point is the time view's (graph.h).
struct KelvoEnsembleCurves {
    static constexpr int curves = 3;
    struct Point {
        long t;
        double mean[curves], sd[curves];
    };
    std::vector<Point> history;
    double lowOld[curves] = {}, highOld[curves] = {};
};
void resetEnsembleGraphKelvo();
void drawEnsembleKelvo(long t, const KelvoEnsembleState& s);
// The empty plot and every piece since the reset again, as after a change of view.
void redrawEnsembleGraphKelvo();
