#include "boltzmann/ensemble.h"

#include "app/simulation/ensemble.h"
#include "app/simulation/ensemble_engine.h"
#include "app/simulation/run.h"
#include "app/simulation/random_source.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/fit.h"

#include <algorithm>
#include <cmath>

namespace {

// The row of the statistics: per level, the sum of the counts, of their squares, and of
// the sums since the mean's start.
constexpr int countAt = 0, squareAt = levelNum, meanSumAt = 2 * levelNum;

// A Boltzmann run for the ensemble engine.
struct BoltzRuns {
    using Model = BoltzModel;
    Sizes sizes;
    int excitation = 0;
    int steps = 0;  // steps a period

    int width() const { return 3 * levelNum; }
    void reset(BoltzModel& m, RandomStream& random) const { resetBoltzModel(m, run().sizes, excitation, random); }
    void period(BoltzModel& m, RandomStream& random, int p) const
    {
        const std::int32_t time = std::int32_t(p) * steps;
        for (int j = 0; j < steps; ++j) stepBoltzModel(m, time + j, random);
    }
    void add(const BoltzModel& m, std::span<std::int64_t> row) const
    {
        for (int L = 0; L <= maxEnergy; ++L) {
            const std::int64_t n = m.b[L];
            row[std::size_t(countAt + L)] += n;
            row[std::size_t(squareAt + L)] += n * n;
            row[std::size_t(meanSumAt + L)] += m.btot[L];
        }
    }
};

EnsembleEngine<BoltzRuns> engine;

}  // namespace

void resetEnsembleBoltz()
{
    if (!ensembleOn()) {
        engine.drop();
        return;
    }
    // The copies take the sizes run 0 takes at this reset.
    const BoltzRuns runs{run().sizes, run().startNum, boltzStepsPerPeriod(run().sizes)};
    const RunSlice slice = ensembleSlice();
    if (std::optional<EnsembleTable> given = takeGivenEnsembleTable()) {
        engine.useTable(std::move(*given), run().ensembleRuns);
        seedRandomStream(0);
    } else if (engine.reset(ensembleRunner(), runs, randomSeed(), slice.first, slice.count)) {
        seedRandomStream(std::uint32_t(slice.first));
    }
}

void stepEnsembleBoltz()
{
    if (!ensembleOn()) return;
    const BoltzRuns runs{boltzModel.sizes, run().startNum, boltzStepNum()};
    // This period starts at t; the run's last period starts at the time limit.
    const std::int32_t end = run().until ? std::min(maxTimeB() + 1, *run().until) : maxTimeB() + 1;
    const int periodsLeft = std::max(1, (end - run().t + runs.steps - 1) / runs.steps);
    engine.step(ensembleRunner(), runs, ensembleRunsAhead(), periodsLeft);
}

void dropEnsembleBoltz() { engine.drop(); }

EnsembleTable ensembleTableBoltz() { return engine.madeTable(); }

MeanSd ensembleCountBoltz(int L)
{
    const std::span<const std::int64_t> row = engine.row();
    MeanSd m;
    m.count = engine.runs();
    if (m.count == 0 || row.empty()) return m;
    const std::int64_t sum = row[std::size_t(countAt + L)];
    const std::int64_t squares = row[std::size_t(squareAt + L)];
    const double n = double(m.count);
    m.mean = double(sum) / n;
    // n * sum of squares - sum^2, exact in whole numbers: the runs' spread, never below 0.
    const __int128 spread = __int128(squares) * m.count - __int128(sum) * sum;
    m.sd = std::sqrt(double(spread)) / n;
    return m;
}

void computeEnsembleMeanBoltz(std::int32_t t, double means[11])
{
    const std::span<const std::int64_t> row = engine.row();
    const double divisor = double(meanStepsBoltz(t)) * double(engine.runs());
    for (int L = 0; L <= maxEnergy; ++L) means[L] = double(row[std::size_t(meanSumAt + L)]) / divisor;
}
