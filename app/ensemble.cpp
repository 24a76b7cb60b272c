/*
 * Keeps the number of runs, derives their seeds and shares one runner, made at first use.
 */
#include "app/ensemble.h"

#include "app/random_source.h"
#include "platform/parallel_runner.h"

#include <memory>

std::int16_t ensembleRuns = 1;

namespace {
std::unique_ptr<ParallelRunner> runner;
int wantedThreads = 0;
}  // namespace

bool ensembleOn() { return ensembleRuns > 1; }

std::uint32_t runSeed(int i) { return randomSeed() + static_cast<std::uint32_t>(i); }

ParallelRunner& ensembleRunner()
{
    const int threads = wantedThreads > 0 ? wantedThreads : ParallelRunner::hardwareThreads();
    // A changed thread count destroys the old runner, so a reference from an earlier call must not
    // be kept.
    if (!runner || runner->threads() != threads) runner = std::make_unique<ParallelRunner>(threads);
    return *runner;
}

void setEnsembleThreads(int threads) { wantedThreads = threads; }
