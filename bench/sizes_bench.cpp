#include "bench/bench_program.h"
#include "app/run_loop.h"
#include "boltzmann/settings.h"
#include "entropy/settings.h"
#include "boltzmann/boltzmann.h"
#include "entropy/entropy.h"

#include <benchmark/benchmark.h>

namespace {

// A period of the real run loop without its wait, at the sizes and views given: the
// model's steps, the panel and every window brought up to date. A run that reaches its
// time limit starts again outside the measurement.
template <class Choose>
void periods(benchmark::State& s, const Simulation& simulation, Choose choose)
{
    BenchProgram program(simulation);
    choose(run());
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
    periods(s, entropySimulation(), [&s](Run& r) {
        EntropySettings& e = entropySettings(r);
        e.sizes = {static_cast<std::int16_t>(s.range(0)), static_cast<std::int16_t>(s.range(1)),
                   static_cast<std::int16_t>(s.range(2))};
        e.splitView = s.range(3) != 0;
    });
}
// The default sizes, then the largest: 400 cells, 500 attempts a period; both views.
BENCHMARK(BM_EntropyPeriodAt)
    ->Args({20, 60, 20, 0})
    ->Args({200, 200, 200, 0})
    ->Args({200, 200, 200, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_BoltzmannPeriodAt(benchmark::State& s)
{
    periods(s, boltzmannSimulation(), [&s](Run& r) {
        BoltzmannSettings& b = boltzmannSettings(r);
        b.sizes.particles = b.startNum = static_cast<std::int16_t>(s.range(0));
        b.showTheory = b.logScale = s.range(1) != 0;
    });
}
// 80 particles, then 400: five transfers a period; plain, and with theory and log scale.
BENCHMARK(BM_BoltzmannPeriodAt)->Args({80, 0})->Args({400, 0})->Args({400, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
