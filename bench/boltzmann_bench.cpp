#include "bench/bench_program.h"
#include "app/commands.h"
#include "app/simulation/simulation.h"
#include "boltzmann/simulation.h"
#include "entropy/simulation.h"
#include "app/layout.h"
#include "app/simulation/random_source.h"
#include "boltzmann/state.h"
#include "boltzmann/fit.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_window.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {


// One period of the run loop, without its wait.
void period()
{
    stepBoltz();
    if (run().t >= maxTimeB()) endRun();
    showValuesBoltz();
    ++run().t;
}

// A run that has reached its time limit starts again.
void restartIfClosed()
{
    if (run().state == closed) {
        reset();
        start();
    }
}

// An ordinary period: one step, the time, the changed bars and the two moved particles.
// The periods with a mean display are made outside the measurement.
void BM_BoltzmannPeriod(benchmark::State& s)
{
    BenchProgram program(boltzmannSimulation());
    for (auto _ : s) {
        if (isMeanTimeBoltz(run().t) || run().state == closed) {
            s.PauseTiming();
            restartIfClosed();
            if (isMeanTimeBoltz(run().t)) period();
            s.ResumeTiming();
        }
        period();
    }
    benchmark::DoNotOptimize(shownBoltz().b[0]);
}
BENCHMARK(BM_BoltzmannPeriod)->Unit(benchmark::kMicrosecond);

// A period at a multiple of 100 after t = 500: also the mean bars, the fit, the erasure of
// the old curve, the 101-point new curve and the temperature. The periods in between are
// made outside the measurement.
void BM_BoltzmannMeanPeriod(benchmark::State& s)
{
    BenchProgram program(boltzmannSimulation());
    for (auto _ : s) {
        restartIfClosed();
        while (!isMeanTimeBoltz(run().t)) period();
        const auto begin = std::chrono::steady_clock::now();
        period();
        const auto end = std::chrono::steady_clock::now();
        s.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    benchmark::DoNotOptimize(boltzState(run()).graphs.bMean[0]);
}
BENCHMARK(BM_BoltzmannMeanPeriod)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
