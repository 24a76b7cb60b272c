#include "app/simulation/ensemble.h"

#include "app/simulation/run.h"
#include "app/options.h"
#include "app/simulation/random_source.h"
#include "platform/parallel_runner.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {
int wantedThreads = 0;

constexpr int runsForEstimate = 100;
constexpr double smoothing = 0.05;
}  // namespace

void notePeriodCost(double milliseconds)
{
    Run& r = run();
    if (r.ensembleRuns < runsForEstimate) return;
    const double perRun = milliseconds / r.ensembleRuns;
    std::optional<double>& runCost = r.ensembleRunCost;
    runCost = runCost ? *runCost + smoothing * (perRun - *runCost) : perRun;
}

std::optional<int> runsKeptAtSpeed()
{
    const std::optional<double>& runCost = run().ensembleRunCost;
    if (!runCost || *runCost <= 0) return std::nullopt;
    // The period as its timer makes it, in whole milliseconds.
    const double periodLength = run().periodMs();
    const double runs = periodLength / *runCost;
    if (runs >= maxRuns) return std::nullopt;
    return std::max(1, static_cast<int>(runs));
}

void forgetPeriodCosts() { run().ensembleRunCost.reset(); }

bool ensembleOn() { return run().ensembleRuns > 1; }

RunSlice shardSlice(int runs, int index, int shards)
{
    if (shards <= 0) return {0, runs};
    const auto bound = [&](int i) { return int(std::int64_t(runs) * i / shards); };
    return {bound(index - 1), bound(index) - bound(index - 1)};
}

RunSlice ensembleSlice()
{
    const std::optional<ShardOption>& shard = programOptions.shard;
    return shard ? shardSlice(run().ensembleRuns, shard->index, shard->count) : shardSlice(run().ensembleRuns, 0, 0);
}

bool ensembleRunsAhead() { return programOptions.exportDir.has_value(); }

namespace {
// Given by the command line before the program's run begins, taken by its first reset.
std::optional<EnsembleTable> givenTable;
}  // namespace

void giveEnsembleTable(EnsembleTable table) { givenTable = std::move(table); }

std::optional<EnsembleTable> takeGivenEnsembleTable()
{
    std::optional<EnsembleTable> t = std::move(givenTable);
    givenTable.reset();
    return t;
}

ParallelRunner& ensembleRunner()
{
    // One runner for each number of threads asked for, kept to the end of the process:
    // runs made ahead may still be on the threads of another when the number changes.
    // Never destroyed, so that no runner goes before the ensembles at the process's end.
    static auto& runners = *new std::map<int, std::unique_ptr<ParallelRunner>>;
    const int threads = wantedThreads > 0 ? wantedThreads : ParallelRunner::hardwareThreads();
    std::unique_ptr<ParallelRunner>& runner = runners[threads];
    if (!runner) runner = std::make_unique<ParallelRunner>(threads);
    return *runner;
}

void setEnsembleThreads(int threads) { wantedThreads = threads; }
