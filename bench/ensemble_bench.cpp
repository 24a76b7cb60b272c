#include "app/simulation/ensemble.h"
#include "app/simulation/simulation.h"
#include "boltzmann/simulation.h"
#include "entropy/simulation.h"
#include "bench/bench_program.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/ensemble.h"
#include "boltzmann/values_panel.h"
#include "entropy/ensemble.h"
#include "entropy/state.h"
#include "entropy/values_panel.h"
#include "platform/parallel_runner.h"

#include "app/export_run.h"
#include "app/options.h"
#include "app/run_loop.h"
#include "platform/cp_application.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int largestEnsemble = 10000;

// An ensemble of the entropy simulation, reset and running, stepped by `threads`.
struct KelvoEnsemble {
    explicit KelvoEnsemble(int runs, int threads) : program(entropySimulation())
    {
        setEnsembleThreads(threads);
        run().ensembleRuns = static_cast<std::int16_t>(runs);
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
    s.SetItemsProcessed(s.iterations() * std::int64_t(largestEnsemble) * kelvoStepNum());
    s.counters["threads"] = double(s.range(0));
}
BENCHMARK(BM_EnsembleHops)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(ParallelRunner::hardwareThreads())
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The single run's model alone, the rate the ensemble is compared with.
void BM_SingleModelHops(benchmark::State& s)
{
    BenchProgram program(entropySimulation());
    for (auto _ : s) {
        stepKelvo(kelvoStepNum());
        if (run().t >= maxTimeE()) endRun();
        if (run().t >= maxTimeE()) run().t = 0;
    }
    s.SetItemsProcessed(s.iterations() * kelvoStepNum());
    benchmark::DoNotOptimize(shownKelvo().hot2);
}
BENCHMARK(BM_SingleModelHops)->Unit(benchmark::kMicrosecond);

// A whole period with 10000 runs on all threads: run 0's step, the copies, the
// statistics and all displays. At speed 100 a period lasts 10 ms.
void BM_EnsemblePeriodKelvo(benchmark::State& s)
{
    KelvoEnsemble ensemble(largestEnsemble, 0);
    for (auto _ : s) {
        stepKelvo(kelvoStepNum());
        if (run().t >= maxTimeE()) endRun();
        stepEnsembleKelvo();
        showValuesKelvo();
        if (run().state == closed) {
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
    BenchProgram program(boltzmannSimulation());
    run().ensembleRuns = largestEnsemble;
    reset();
    start();
    for (auto _ : s) {
        stepBoltz();
        if (run().t >= maxTimeB()) endRun();
        stepEnsembleBoltz();
        showValuesBoltz();
        ++run().t;
        if (run().state == closed) {
            s.PauseTiming();
            reset();
            start();
            s.ResumeTiming();
        }
    }
}
BENCHMARK(BM_EnsemblePeriodBoltz)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole export, as `--simulation entropy --seed 1 --export DIR` with `runs` runs
// makes it: the model, the statistics, the pictures and the files.
void exportEntropy(int runs, std::optional<std::int32_t> until = std::nullopt)
{
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ensemble-bench-" + std::to_string(::getpid()));
    resetRun();
    ProgramOptions o{.simulation = "entropy", .seed = 1u};
    if (runs > 1) o.runs = std::int16_t(runs);
    o.until = until;
    std::filesystem::create_directories(dir);
    o.exportDir = dir.native();
    o.screen = ScreenSize{};
    programOptions = o;
    CPApplication::setWindowless(true);
    gmain();
    CPApplication::setWindowless(false);
    programOptions = {};
    std::filesystem::remove_all(dir);
}

// The export of one run and of an ensemble of a few: an ensemble's runs are made ahead
// on the threads, so a few cost little more than one.
void BM_ExportEntropy(benchmark::State& s)
{
    for (auto _ : s) exportEntropy(int(s.range(0)));
    s.counters["runs"] = double(s.range(0));
}
BENCHMARK(BM_ExportEntropy)->Arg(1)->Arg(4)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// Hop attempts per second of an export of 10000 default-size runs over its first 200
// periods, on the threads the CPU affinity gives; compare with the threads times
// BM_SingleModelHops.
void BM_ExportHops(benchmark::State& s)
{
    constexpr std::int32_t until = 20000;
    const std::clock_t cpuBefore = std::clock();
    for (auto _ : s) exportEntropy(largestEnsemble, until);
    const double cpuSeconds = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    const double hops = double(s.iterations()) * largestEnsemble * until;
    s.SetItemsProcessed(std::int64_t(hops));
    s.counters["threads"] = double(ParallelRunner::hardwareThreads());
    // The hops per second of processor time of all threads together: the single-thread
    // rate where the threads cost nothing beside their work, whatever the machine's load.
    s.counters["hops_per_cpu_second"] = hops / cpuSeconds;
}
BENCHMARK(BM_ExportHops)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
