#include "bench/bench_program.h"
#include "app/run_loop.h"
#include "app/simulation/sizes.h"
#include "boltzmann/boltzmann.h"
#include "entropy/entropy.h"

#include <benchmark/benchmark.h>

namespace {

// A period of the real run loop without its wait, at the sizes and views given: the
// model's steps, the panel and every window brought up to date. A run that reaches its
// time limit starts again outside the measurement.
template <class Views>
void periods(benchmark::State& s, const Simulation& simulation, const Sizes& chosen, int excitation, Views views)
{
    BenchProgram program(simulation);
    views(run());
    run().sizes = chosen;
    run().startNum = static_cast<std::int16_t>(excitation);
    reset();
    start();
    for (auto _ : s) {
        periodWork(nullptr, nullptr);
        if (run().state == closed) {
            s.PauseTiming();
            reset();
            start();
            s.ResumeTiming();
        }
    }
    s.counters["steps"] = benchmark::Counter(double(s.iterations()) * (&simulation == &entropySimulation() ? kelvoStepNum() : boltzStepNum()),
                                             benchmark::Counter::kIsRate);
}

void BM_EntropyPeriodAt(benchmark::State& s)
{
    const Sizes chosen{static_cast<std::int16_t>(s.range(0)), static_cast<std::int16_t>(s.range(1)),
                       static_cast<std::int16_t>(s.range(2)), 80};
    periods(s, entropySimulation(), chosen, 40, [&s](Run& r) { r.splitView = s.range(3) != 0; });
}
// The default sizes, then the largest: 400 cells, 500 attempts a period; both views.
BENCHMARK(BM_EntropyPeriodAt)
    ->Args({20, 60, 20, 0})
    ->Args({200, 200, 200, 0})
    ->Args({200, 200, 200, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_BoltzmannPeriodAt(benchmark::State& s)
{
    const int particles = int(s.range(0));
    periods(s, boltzmannSimulation(), Sizes{20, 60, 20, static_cast<std::int16_t>(particles)}, particles,
            [&s](Run& r) { r.showTheory = r.logScale = s.range(1) != 0; });
}
// 80 particles, then 400: five transfers a period; plain, and with theory and log scale.
BENCHMARK(BM_BoltzmannPeriodAt)->Args({80, 0})->Args({400, 0})->Args({400, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
