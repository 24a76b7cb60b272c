#pragma once

#include "app/ensemble_stats.h"

#include <cstdint>

// The copies of the Boltzmann model beside run 0 (the globals), and what the displays
// and the export take from all runs together.

// At every reset, after run 0's: as many copies as the ensemble has runs besides run
// 0, each placed anew from its own stream (copies made anew get run i's seed).
void resetEnsembleBoltz();
// A period's steps in every copy, in parallel, at the times of run 0's steps.
void stepEnsembleBoltz();
// No copies, as in a new program.
void dropEnsembleBoltz();

// Mean and deviation over all runs of the count of level L (0..10) now.
MeanSd ensembleCountBoltz(int L);
// The mean counts since t = 500 over all runs: the sums of all runs divided by the
// runs and the steps. Not truncated as one run's are: with many runs the fractions are
// what the mean has to tell. Needs t > 500.
void computeEnsembleMeanBoltz(std::int32_t t, double means[11]);
