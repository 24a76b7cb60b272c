/*
 * Keeps the ensemble's copies and turns their latest counts per split into the means and
 * deviations that the displays read. A reset must come first: it prepares the copies and tabulates
 * the entropies and temperatures of the splits, which later steps only look up.
 */
#include "entropy/ensemble.h"
#include "entropy/settings.h"

#include "entropy/state.h"

#include <algorithm>

namespace {

KelvoEnsemble& ensemble() { return kelvoState(run()).ensemble; }

KelvoRuns runsNow() { return {shownKelvo().sizes, entropySettings().putDemon, kelvoStepNum()}; }

// The state follows from the runs at each split alone.
void takeRow()
{
    KelvoEnsemble& e = ensemble();
    const std::vector<SplitEntropy>& splits = e.splits;
    KelvoEnsembleState& now = e.now;
    const std::span<const std::int64_t> row = e.runs.row();
    now.runs = e.runs.runs();
    now.splitCounts.assign(row.begin(), row.end());
    // The row has one entry per split from 0 up, so 16 entries mean 15 quanta; entry 4 then stands
    // for 4 quanta in system 2 and 11 in system 1.
    const int quanta = int(row.size()) - 1;
    const std::span<const long> counts(now.splitCounts);
    using V = std::optional<double>;
    const auto asValue = [](std::optional<double> T) -> V { return T ? V(*T) : std::nullopt; };
    now.E1 = momentsOfCounts(counts, [quanta](int k) -> V { return quanta - k; });
    now.E2 = momentsOfCounts(counts, [](int k) -> V { return k; });
    now.S1 = momentsOfCounts(counts, [&](int k) -> V { return splits[std::size_t(k)].S1; });
    now.S2 = momentsOfCounts(counts, [&](int k) -> V { return splits[std::size_t(k)].S2; });
    now.S = momentsOfCounts(counts, [&](int k) -> V { return splits[std::size_t(k)].S; });
    now.T1 = momentsOfCounts(counts, [&](int k) { return asValue(splits[std::size_t(k)].T1); });
    now.T2 = momentsOfCounts(counts, [&](int k) { return asValue(splits[std::size_t(k)].T2); });
}

}  // namespace

void resetEnsembleKelvo()
{
    // The copies take the sizes the shown run takes at this reset.
    KelvoRuns runs = runsNow();
    runs.sizes = entropySettings().sizes;
    KelvoEnsemble& e = ensemble();
    e.runs.reset(runs);
    if (!ensembleOn()) return;
    std::vector<SplitEntropy>& splits = e.splits;
    splits.clear();
    // A cell holds one quantum at most, so splits above cells2 can't occur. Their entries repeat
    // the last possible one, which keeps the table as long as the row of counts.
    for (int k = 0; k <= runs.sizes.quanta; ++k)
        splits.push_back(splitEntropy(runs.sizes, std::min(k, int(runs.sizes.cells2))));
    takeRow();
}

void stepEnsembleKelvo()
{
    if (!ensembleOn()) return;
    // Built anew each period, so a switched demon setting acts from the next period on.
    const KelvoRuns runs = runsNow();
    ensemble().runs.step(runs, periodsToCome(maxTimeE(), runs.steps));
    takeRow();
}

EnsembleTable ensembleTableKelvo() { return ensemble().runs.table(); }

const KelvoEnsembleState& ensembleStateKelvo() { return ensemble().now; }
