#pragma once

#include "app/simulation/ensemble_stats.h"
#include "app/simulation/ensemble_table.h"
#include "app/simulation/simulation_ensemble.h"
#include "entropy/entropy.h"

#include <cstdint>
#include <span>
#include <vector>

// The runs of an entropy ensemble, and what the displays and the export take from all
// runs together. Its statistics hold, period by period, the runs at each split.

// An entropy run for the ensemble engine: its statistics count the runs at each split.
struct KelvoRuns {
    using Model = KelvoModel;
    EntropySizes sizes;
    bool demon = false;
    int steps = 0;  // hop attempts a period

    int width() const { return sizes.quanta + 1; }
    void reset(KelvoModel& m, RandomStream&) const { resetKelvoModel(m, sizes); }
    void period(KelvoModel& m, RandomStream& random, int) const
    {
        for (int step = 0; step < steps; ++step) hopKelvo(m, random, demon);
    }
    void add(const KelvoModel& m, std::span<std::int64_t> row) const { ++row[std::size_t(m.hot2)]; }
};

// The state of the ensemble now: the runs at each split 0..quanta and the moments of the
// quantities of the panel (the temperatures over the runs that have one).
struct KelvoEnsembleState {
    long runs = 0;
    std::vector<long> splitCounts;  // runs with k quanta in system 2
    MeanSd E1, E2, S1, S2, S, T1, T2;
};

// The ensemble a run keeps: its runs, the quantities of each split for the sizes of the
// reset, and the state now.
struct KelvoEnsemble {
    SimulationEnsemble<KelvoRuns> runs;
    std::vector<SplitEntropy> splits;
    KelvoEnsembleState now;
};

// At every reset, before run 0's: the runs of the slice made here, each in the initial
// state. Runs made anew start their streams, and the program's source the stream of the
// first of them, the run the windows show; runs kept go on with their streams.
void resetEnsembleKelvo();
// A period of every run (with the demon as for the run shown).
void stepEnsembleKelvo();
// The statistics of the periods made so far (a shard's).
EnsembleTable ensembleTableKelvo();

// The state of the ensemble now.
const KelvoEnsembleState& ensembleStateKelvo();
