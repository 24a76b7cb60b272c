#pragma once

#include "app/simulation/ensemble_stats.h"
#include "app/simulation/ensemble_table.h"
#include "app/simulation/simulation_ensemble.h"
#include "boltzmann/boltzmann.h"

#include <cstdint>
#include <span>

// The runs of a Boltzmann ensemble, and what the displays and the export take from all
// runs together. Its statistics hold, period by period, the sums over the runs of each
// level's count, of its square and of its sum since the mean's start.

// The row of the statistics: per level, the sum of the counts, of their squares, and of
// the sums since the mean's start.
constexpr int countAtBoltz = 0, squareAtBoltz = levelNum, meanSumAtBoltz = 2 * levelNum;

// A Boltzmann run for the ensemble engine.
struct BoltzRuns {
    using Model = BoltzModel;
    BoltzmannSizes sizes;
    int excitation = 0;
    int steps = 0;  // steps a period

    int width() const { return 3 * levelNum; }
    void reset(BoltzModel& m, RandomStream& random) const { resetBoltzModel(m, sizes, excitation, random); }
    void period(BoltzModel& m, RandomStream& random, int p) const
    {
        const std::int32_t time = std::int32_t(p) * steps;
        for (int j = 0; j < steps; ++j) stepBoltzModel(m, time + j, random);
    }
    void add(const BoltzModel& m, std::span<std::int64_t> row) const
    {
        for (int L = 0; L <= maxEnergy; ++L) {
            const std::int64_t n = m.b[L];
            row[std::size_t(countAtBoltz + L)] += n;
            row[std::size_t(squareAtBoltz + L)] += n * n;
            row[std::size_t(meanSumAtBoltz + L)] += m.btot[L];
        }
    }
};
using BoltzEnsemble = SimulationEnsemble<BoltzRuns>;

// At every reset, before run 0's: the runs of the slice made here, each placed anew from
// its own stream. Runs made anew start their streams, and the program's source the
// stream of the first of them, the run the windows show.
void resetEnsembleBoltz();
// A period's steps in every run, at the times of run 0's steps.
void stepEnsembleBoltz();
// The statistics of the periods made so far (a shard's).
EnsembleTable ensembleTableBoltz();

// Mean and deviation over all runs of the count of level L (0..10) now.
MeanSd ensembleCountBoltz(int L);
// The mean counts since the mean's start over all runs: the sums of all runs divided by
// the runs and the steps. Not truncated as one run's are: with many runs the fractions
// are what the mean has to tell. Needs t after the mean's start.
void computeEnsembleMeanBoltz(std::int32_t t, double means[11]);
