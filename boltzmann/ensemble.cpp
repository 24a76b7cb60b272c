#include "boltzmann/ensemble.h"
#include "boltzmann/settings.h"

#include "boltzmann/fit.h"
#include "boltzmann/state.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int countAt = countAtBoltz, squareAt = squareAtBoltz, meanSumAt = meanSumAtBoltz;

BoltzEnsemble& ensemble() { return boltzState(run()).ensemble; }

}  // namespace

void resetEnsembleBoltz()
{
    // The copies take the sizes the shown run takes at this reset.
    ensemble().reset({boltzmannSettings().sizes, boltzmannSettings().startNum, boltzStepsPerPeriod(boltzmannSettings().sizes)});
}

void stepEnsembleBoltz()
{
    const BoltzRuns runs{shownBoltz().sizes, boltzmannSettings().startNum, boltzStepNum()};
    // This period starts at t; the run's last period starts at the time limit.
    const std::int32_t end = run().until ? std::min(maxTimeB() + 1, *run().until) : maxTimeB() + 1;
    ensemble().step(runs, std::max(1, (end - run().t + runs.steps - 1) / runs.steps));
}

EnsembleTable ensembleTableBoltz() { return ensemble().table(); }

MeanSd ensembleCountBoltz(int L)
{
    const BoltzEnsemble& runs = ensemble();
    const std::span<const std::int64_t> row = runs.row();
    MeanSd m;
    m.count = runs.runs();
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
    const BoltzEnsemble& runs = ensemble();
    const std::span<const std::int64_t> row = runs.row();
    const double divisor = double(meanStepsBoltz(t)) * double(runs.runs());
    for (int L = 0; L <= maxEnergy; ++L) means[L] = double(row[std::size_t(meanSumAt + L)]) / divisor;
}
