#pragma once

#include "app/simulation/ensemble_stats.h"
#include "app/simulation/ensemble_table.h"

#include <vector>

// The runs of an Einstein-solid ensemble. Its statistics hold, period by period, the runs
// at each split (quanta in B).

// At every reset, before the shown run's.
void resetEnsembleEinstein();
// A period of every run.
void stepEnsembleEinstein();
void dropEnsembleEinstein();
EnsembleTable ensembleTableEinstein();

struct EinsteinEnsembleState {
    long runs = 0;
    std::vector<long> splitCounts;  // runs with k quanta in B
    MeanSd quantaA, quantaB, SA, SB, S;
};
const EinsteinEnsembleState& ensembleStateEinstein();
