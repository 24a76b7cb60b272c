/*
 * Writes the end-of-run table that sets what the simulation measured beside what theory predicts,
 * for whichever of the two simulations `kelvoSim` selects. Both builders read the global model and
 * its accumulated counts, and leave a measured field empty, commas kept, while there is nothing to
 * average.
 */
#include "app/theory_csv.h"

#include "app/data_number.h"
#include "app/ensemble.h"
#include "app/globals.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/ensemble.h"
#include "boltzmann/fit.h"
#include "boltzmann/theory.h"
#include "entropy/entropy.h"
#include "entropy/split_view.h"
#include "entropy/theory.h"

#include <numeric>

namespace {

std::string entropyTheory()
{
    const Sizes& s = kelvoModel.sizes;
    // An ensemble's split view holds the runs at each split at the end, one run's the
    // periods it spent there.
    const std::vector<std::int32_t>& periods = splitPeriodsKelvo();
    // The 0.0 makes the sum run in double, so large counts can't overflow 32 bits.
    const double all = std::accumulate(periods.begin(), periods.end(), 0.0);
    std::string csv = ensembleOn() ? "k,runs,fraction,probability\n" : "k,periods,fraction,probability\n";
    for (std::size_t k = 0; k < periods.size(); ++k) {
        csv += std::to_string(k) + ',' + std::to_string(periods[k]) + ',';
        csv += all > 0 ? fixedNumber(periods[k] / all, 6) : std::string();
        csv += ',' + generalNumber(splitProbability(s.cells1, s.cells2, s.quanta, int(k)), 12) + '\n';
    }
    return csv;
}

std::string boltzmannTheory()
{
    // The run loop has advanced t past the last period shown.
    const std::int32_t shown = t - boltzStepNum();
    // Zero until the shown time has passed the start of the mean; `means` then stays unset, and
    // the loop below tests `steps` again before reading it.
    const std::int32_t steps = shown > startMeanTime() ? meanStepsBoltz(shown) : 0;
    std::string csv = "level,mean,predicted\n";
    double means[maxEnergy + 1];
    if (steps > 0) {
        // For a single run `btot` holds sums over the steps, hence the division; an ensemble's
        // means come ready-made.
        if (ensembleOn())
            computeEnsembleMeanBoltz(shown, means);
        else
            for (int L = 0; L <= maxEnergy; ++L) means[L] = double(btot[L]) / steps;
    }
    for (int L = 0; L <= maxEnergy; ++L) {
        csv += std::to_string(L) + ',';
        if (steps > 0) csv += fixedNumber(means[L], 4);
        csv += ',' + generalNumber(expectedOccupation(boltzParticles(), boltzModel.quanta, L), 12) + '\n';
    }
    return csv;
}

}  // namespace

std::string theoryCsv() { return kelvoSim ? entropyTheory() : boltzmannTheory(); }
