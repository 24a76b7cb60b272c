#include "boltzmann/ensemble.h"
#include "boltzmann/settings.h"

#include "app/simulation/simulation_ensemble.h"
#include "app/simulation/run.h"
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
    BoltzmannSizes sizes;
    int excitation = 0;
    int steps = 0;  // steps a period

    int width() const { return 3 * levelNum; }
    void reset(BoltzModel& m, RandomStream& random) const { resetBoltzModel(m, sizes, excitation, random); }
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

SimulationEnsemble<BoltzRuns> ensemble;

}  // namespace

void resetEnsembleBoltz()
{
    // The copies take the sizes the shown run takes at this reset.
    ensemble.reset({boltzmannSettings().sizes, boltzmannSettings().startNum, boltzStepsPerPeriod(boltzmannSettings().sizes)});
}

void stepEnsembleBoltz()
{
    const BoltzRuns runs{boltzModel.sizes, boltzmannSettings().startNum, boltzStepNum()};
    // This period starts at t; the run's last period starts at the time limit.
    const std::int32_t end = run().until ? std::min(maxTimeB() + 1, *run().until) : maxTimeB() + 1;
    ensemble.step(runs, std::max(1, (end - run().t + runs.steps - 1) / runs.steps));
}

void dropEnsembleBoltz() { ensemble.drop(); }

EnsembleTable ensembleTableBoltz() { return ensemble.table(); }

MeanSd ensembleCountBoltz(int L)
{
    const std::span<const std::int64_t> row = ensemble.row();
    MeanSd m;
    m.count = ensemble.runs();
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
    const std::span<const std::int64_t> row = ensemble.row();
    const double divisor = double(meanStepsBoltz(t)) * double(ensemble.runs());
    for (int L = 0; L <= maxEnergy; ++L) means[L] = double(row[std::size_t(meanSumAt + L)]) / divisor;
}
