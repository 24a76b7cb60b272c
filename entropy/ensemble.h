#pragma once

#include "app/simulation/ensemble_stats.h"
#include "app/simulation/ensemble_table.h"

#include <cstdint>
#include <vector>

// The runs of an entropy ensemble, and what the displays and the export take from all
// runs together. Its statistics hold, period by period, the runs at each split.

// At every reset, before run 0's: the runs of the slice made here, each in the initial
// state. Runs made anew start their streams, and the program's source the stream of the
// first of them, the run the windows show; runs kept go on with their streams.
void resetEnsembleKelvo();
// A period of every run (with the demon as for the run shown).
void stepEnsembleKelvo();
// No runs, as in a new program.
void dropEnsembleKelvo();
// The statistics of the periods made so far (a shard's).
EnsembleTable ensembleTableKelvo();

// The state of the ensemble now: the runs at each split 0..quanta and the moments of the
// quantities of the panel (the temperatures over the runs that have one).
struct KelvoEnsembleState {
    long runs = 0;
    std::vector<long> splitCounts;  // runs with k quanta in system 2
    MeanSd E1, E2, S1, S2, S, T1, T2;
};
const KelvoEnsembleState& ensembleStateKelvo();
