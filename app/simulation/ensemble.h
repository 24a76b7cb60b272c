#pragma once

#include "app/simulation/ensemble_table.h"

#include <cstdint>
#include <optional>

class ParallelRunner;

// An ensemble: the run's `ensembleRuns` independent runs of the chosen simulation, made together.
// Run i draws from stream i of the seed (RandomStream::ofEnsemble), so that it replays
// alone with --stream i. The ensemble's copies make its statistics; the model of the run's
// state makes the run the System view shows, the first run of the slice made here, drawing
// from the same stream as its copy. With one run the program is the single-run program.
constexpr std::int16_t minRuns = 1;
constexpr std::int16_t maxRuns = 10000;
// An ensemble made in shards (--shard): each slice at most maxRuns runs.
constexpr std::int32_t maxShardedRuns = 1000000;

bool ensembleOn();  // more than one run

// The runs this process makes: all of them, or one slice of them (--shard I/K: runs
// (I-1)N/K .. IN/K - 1 of N).
struct RunSlice {
    int first = 0;
    int count = 0;
};
RunSlice ensembleSlice();
// The I-th (1..shards) of `shards` slices; 0 shards: all runs.
RunSlice shardSlice(int runs, int index, int shards);

// Whether the ensemble makes all periods of an export at once, before it is shown (an
// export), rather than one period at a time (on screen).
bool ensembleRunsAhead();
// Statistics of all runs read from shards (--merge): the ensemble makes no runs of its
// own and shows these. Taken by the next reset.
void giveEnsembleTable(EnsembleTable table);
std::optional<EnsembleTable> takeGivenEnsembleTable();

// The work of a period (the steps and the displays) as the run loop measured it, with
// ensembleRuns runs. From ensembles of at least 100 runs, where the steps outweigh the
// displays, the program estimates how many runs keep to the period's length.
void notePeriodCost(double milliseconds);
// Those runs at the current speed, when fewer than the largest ensemble; none before
// a measurement.
std::optional<int> runsKeptAtSpeed();
void forgetPeriodCosts();

// The threads that step the copies: all the machine's unless set (tests, benchmarks).
ParallelRunner& ensembleRunner();
void setEnsembleThreads(int threads);  // 0: the machine's
