#pragma once

struct KelvoEnsembleState;

// The Graphics window of an ensemble: the mean S1, S2 and S with a band of one standard
// deviation on either side, extended by one piece per period like the single run's
// curves. The reference lines are drawn again over the bands.
void resetEnsembleGraphKelvo();
void drawEnsembleKelvo(long t, const KelvoEnsembleState& s);
// The empty plot and every piece since the reset again, as after a change of view.
void redrawEnsembleGraphKelvo();
