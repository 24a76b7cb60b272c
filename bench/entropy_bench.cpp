#include "bench/bench_program.h"
#include "app/commands.h"
#include "app/simulation/simulation.h"
#include "boltzmann/simulation.h"
#include "entropy/simulation.h"
#include "app/run_loop.h"
#include "app/simulation/random_source.h"
#include "entropy/state.h"
#include "entropy/system_view.h"
#include "entropy/values_panel.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_window.h"

#include <benchmark/benchmark.h>

namespace {


// One period of a run as the export makes it: 100 hop attempts, all displays and the run
// data. A run that reaches its time
// limit starts again, outside the measurement.
void BM_EntropyPeriod(benchmark::State& s)
{
    BenchProgram program(entropySimulation());
    for (auto _ : s) {
        periodWork(nullptr, nullptr);
        if (run().state == closed) {
            s.PauseTiming();
            reset();
            start();
            s.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(shownKelvo().hot2);
}
BENCHMARK(BM_EntropyPeriod)->Unit(benchmark::kMicrosecond);

// The displays of a period alone, with the model at a typical split: the time moves on a
// period each time, as in a run, so the Time row and the curves are drawn anew; the run
// starts again, outside the measurement, before the time limit.
void BM_ShowValuesKelvo(benchmark::State& s)
{
    BenchProgram program(entropySimulation());
    const auto typicalSplit = [] {
        for (int period = 0; period < 300; ++period) stepKelvo(kelvoStepNum());
    };
    typicalSplit();
    for (auto _ : s) {
        run().t += kelvoStepNum();
        showValuesKelvo();
        if (run().t >= maxTimeE()) {
            s.PauseTiming();
            reset();
            start();
            typicalSplit();
            s.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(run().pT->canvas().pixel(70, 30));
}
BENCHMARK(BM_ShowValuesKelvo)->Unit(benchmark::kMicrosecond);

// The eight values of the panel alone, the time moving on a period each time: the Time
// row is written anew, the other rows only when their split changes (here never).
void BM_PanelValuesKelvo(benchmark::State& s)
{
    BenchProgram program(entropySimulation());
    for (int period = 0; period < 300; ++period) stepKelvo(kelvoStepNum());
    const SplitEntropy q = splitEntropy(shownKelvo().hot2);
    for (auto _ : s) {
        run().t += kelvoStepNum();
        writePanelValuesKelvo(q);
    }
    benchmark::DoNotOptimize(run().pT->canvas().pixel(70, 30));
}
BENCHMARK(BM_PanelValuesKelvo)->Unit(benchmark::kMicrosecond);

// The model's share of a period: 100 hop attempts.
void BM_StepKelvo(benchmark::State& s)
{
    BenchProgram program(entropySimulation());
    for (auto _ : s) {
        stepKelvo(kelvoStepNum());
        if (run().t >= maxTimeE()) run().t = 0;
    }
    benchmark::DoNotOptimize(shownKelvo().hot2);
}
BENCHMARK(BM_StepKelvo)->Unit(benchmark::kMicrosecond);

}  // namespace
