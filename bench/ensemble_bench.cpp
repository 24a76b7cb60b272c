#include "app/ensemble.h"
#include "app/globals.h"
#include "bench/bench_program.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/ensemble.h"
#include "boltzmann/values_panel.h"
#include "entropy/ensemble.h"
#include "entropy/entropy.h"
#include "entropy/values_panel.h"
#include "platform/parallel_runner.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int largestEnsemble = 10000;

// An ensemble of the entropy simulation, reset and running, stepped by `threads`.
struct KelvoEnsemble {
    explicit KelvoEnsemble(int runs, int threads) : program(selKelvo, setKelvo)
    {
        setEnsembleThreads(threads);
        ensembleRuns = static_cast<std::int16_t>(runs);
        reset();
        start();
    }
    ~KelvoEnsemble() { setEnsembleThreads(0); }
    BenchProgram program;
};

// Hop attempts per second of the copies on 1, 2, 4, ... threads: 100 attempts in each of
// 10000 runs per iteration, as one period makes them.
void BM_EnsembleHops(benchmark::State& s)
{
    KelvoEnsemble ensemble(largestEnsemble, int(s.range(0)));
    for (auto _ : s) {
        stepEnsembleKelvo();
    }
    s.SetItemsProcessed(s.iterations() * std::int64_t(largestEnsemble - 1) * kelvoStepNum());
    s.counters["threads"] = double(s.range(0));
}
BENCHMARK(BM_EnsembleHops)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(ParallelRunner::hardwareThreads())
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The single run's model alone, the rate the ensemble is compared with.
void BM_SingleModelHops(benchmark::State& s)
{
    BenchProgram program(selKelvo, setKelvo);
    for (auto _ : s) {
        stepKelvo(kelvoStepNum());
        if (t >= maxTimeE()) t = 0;
    }
    s.SetItemsProcessed(s.iterations() * kelvoStepNum());
    benchmark::DoNotOptimize(hot2);
}
BENCHMARK(BM_SingleModelHops)->Unit(benchmark::kMicrosecond);

// A whole period with 10000 runs on all threads: run 0's step, the copies, the
// statistics and all displays. At speed 100 a period lasts 10 ms.
void BM_EnsemblePeriodKelvo(benchmark::State& s)
{
    KelvoEnsemble ensemble(largestEnsemble, 0);
    for (auto _ : s) {
        stepKelvo(kelvoStepNum());
        stepEnsembleKelvo();
        showValuesKelvo();
        if (state == closed) {
            s.PauseTiming();
            reset();
            start();
            s.ResumeTiming();
        }
    }
}
BENCHMARK(BM_EnsemblePeriodKelvo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnsemblePeriodBoltz(benchmark::State& s)
{
    BenchProgram program(selBoltz, setBoltz);
    ensembleRuns = largestEnsemble;
    reset();
    start();
    for (auto _ : s) {
        stepBoltz();
        stepEnsembleBoltz();
        showValuesBoltz();
        ++t;
        if (state == closed) {
            s.PauseTiming();
            reset();
            start();
            s.ResumeTiming();
        }
    }
}
BENCHMARK(BM_EnsemblePeriodBoltz)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
