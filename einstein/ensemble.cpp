/*
 * Steps an ensemble's runs and sums them up, after the reset and after each period, as counts of
 * runs per split with means and deviations of quanta and entropies. A run's entropies depend on
 * its split alone, so the reset tabulates them once per split and takeRow weights that table with
 * the counts. The reset must therefore come before the first step.
 */
#include "einstein/ensemble.h"
#include "einstein/settings.h"

#include "einstein/state.h"

#include <algorithm>

namespace {

EinsteinEnsemble& ensemble() { return einsteinState(run()).ensemble; }

EinsteinRuns runsFor(const EinsteinSizes& s) { return {s, einsteinStepsPerPeriod(s)}; }

void takeRow()
{
    EinsteinEnsemble& e = ensemble();
    const std::vector<EinsteinSplit>& splits = e.splits;
    EinsteinEnsembleState& now = e.now;
    const std::span<const std::int64_t> row = e.runs.row();
    now.runs = e.runs.runs();
    now.splitCounts.assign(row.begin(), row.end());
    // The row has a column for each split 0..q, so seven columns mean six quanta.
    const int quanta = int(row.size()) - 1;
    const std::span<const long> counts(now.splitCounts);
    using V = std::optional<double>;
    now.quantaA = momentsOfCounts(counts, [quanta](int k) -> V { return quanta - k; });
    now.quantaB = momentsOfCounts(counts, [](int k) -> V { return k; });
    now.SA = momentsOfCounts(counts, [&](int k) -> V { return splits[std::size_t(k)].SA; });
    now.SB = momentsOfCounts(counts, [&](int k) -> V { return splits[std::size_t(k)].SB; });
    now.S = momentsOfCounts(counts, [&](int k) -> V { return splits[std::size_t(k)].S; });
}

}  // namespace

void resetEnsembleEinstein()
{
    // The settings' sizes, because the shown model still holds the old ones at this point of a
    // reset; a step reads the model's instead.
    const EinsteinSizes& s = einsteinSettings().sizes;
    EinsteinEnsemble& e = ensemble();
    e.runs.reset(runsFor(s));
    if (!ensembleOn()) return;
    e.splits.clear();
    for (int k = 0; k <= s.quanta; ++k) e.splits.push_back(einsteinSplit(s, k));
    takeRow();
}

void stepEnsembleEinstein()
{
    if (!ensembleOn()) return;
    const EinsteinSizes& s = shownEinstein().sizes;
    const EinsteinRuns runs = runsFor(s);
    ensemble().runs.step(runs, periodsToCome(einsteinTimeLimit(s), runs.steps));
    takeRow();
}

EnsembleTable ensembleTableEinstein() { return ensemble().runs.table(); }

const EinsteinEnsembleState& ensembleStateEinstein() { return ensemble().now; }
