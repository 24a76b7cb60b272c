#pragma once

#include "app/simulation/ensemble_stats.h"
#include "app/simulation/ensemble_table.h"
#include "app/simulation/simulation_ensemble.h"
#include "einstein/einstein.h"

#include <span>
#include <vector>

// The runs of an Einstein-solid ensemble. Its statistics hold, period by period, the runs
// at each split (quanta in B).

struct EinsteinRuns {
    using Model = EinsteinModel;
    EinsteinSizes sizes;
    int steps = 0;  // a period's

    int width() const { return sizes.quanta + 1; }
    void reset(EinsteinModel& m, RandomStream&) const { resetEinsteinModel(m, sizes); }
    void period(EinsteinModel& m, RandomStream& random, int) const
    {
        for (int step = 0; step < steps; ++step) stepEinstein(m, random);
    }
    void add(const EinsteinModel& m, std::span<std::int64_t> row) const { ++row[std::size_t(m.quantaB)]; }
};

struct EinsteinEnsembleState {
    long runs = 0;
    std::vector<long> splitCounts;  // runs with k quanta in B
    MeanSd quantaA, quantaB, SA, SB, S;
};

// The ensemble a run keeps: its runs, the quantities of each split for the sizes of the
// reset, and the state now.
struct EinsteinEnsemble {
    SimulationEnsemble<EinsteinRuns> runs;
    std::vector<EinsteinSplit> splits;
    EinsteinEnsembleState now;
};

// At every reset, before the shown run's.
void resetEnsembleEinstein();
// A period of every run.
void stepEnsembleEinstein();
EnsembleTable ensembleTableEinstein();
const EinsteinEnsembleState& ensembleStateEinstein();
