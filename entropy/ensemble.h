#pragma once

#include "app/ensemble_stats.h"

#include <cstdint>
#include <vector>

// The copies of the entropy model beside run 0 (the globals), and what the displays and
// the export take from all runs together.

// At every reset, after run 0's: as many copies as the ensemble has runs besides run
// 0, each in the initial state. Copies made anew get run i's seed; copies kept go on
// with their streams, as run 0 does.
void resetEnsembleKelvo();
// n hop attempts in every copy, the copies in parallel; the demon as for run 0.
void stepEnsembleKelvo(int n);
// No copies, as in a new program.
void dropEnsembleKelvo();

// Quanta in system 2 of each run, run 0 first.
std::vector<std::int16_t> ensembleSplitsKelvo();

// The state of the ensemble now: the runs at each split 0..quanta and the moments of the
// quantities of the panel (the temperatures over the runs that have one).
struct KelvoEnsembleState {
    long runs = 0;
    std::vector<long> splitCounts;  // runs with k quanta in system 2
    MeanSd E1, E2, S1, S2, S, T1, T2;
};
KelvoEnsembleState ensembleStateKelvo();
