#pragma once

#include <cstdint>
#include <optional>

class ParallelRunner;

// An ensemble: `ensembleRuns` independent runs of the chosen simulation, made together.
// Run 0 is the model's globals, the run the System view shows; run i (1..) is a copy
// with its own random stream, seeded with run 0's seed plus i. With one run the program
// is the single-run program.
extern std::int16_t ensembleRuns;
constexpr std::int16_t minRuns = 1;
constexpr std::int16_t maxRuns = 10000;

bool ensembleOn();  // more than one run

// The seed of run i.
std::uint32_t runSeed(int i);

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
