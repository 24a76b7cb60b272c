#pragma once

#include "app/simulation/ensemble_stats.h"
#include "app/simulation/ensemble_table.h"

#include <cstdint>

// The runs of a Boltzmann ensemble, and what the displays and the export take from all
// runs together. Its statistics hold, period by period, the sums over the runs of each
// level's count, of its square and of its sum since the mean's start.

// At every reset, before run 0's: the runs of the slice made here, each placed anew from
// its own stream. Runs made anew start their streams, and the program's source the
// stream of the first of them, the run the windows show.
void resetEnsembleBoltz();
// A period's steps in every run, at the times of run 0's steps.
void stepEnsembleBoltz();
// No runs, as in a new program.
void dropEnsembleBoltz();
// The statistics of the periods made so far (a shard's).
EnsembleTable ensembleTableBoltz();

// Mean and deviation over all runs of the count of level L (0..10) now.
MeanSd ensembleCountBoltz(int L);
// The mean counts since the mean's start over all runs: the sums of all runs divided by
// the runs and the steps. Not truncated as one run's are: with many runs the fractions
// are what the mean has to tell. Needs t after the mean's start.
void computeEnsembleMeanBoltz(std::int32_t t, double means[11]);
