#include "entropy/ensemble.h"

#include "app/simulation/simulation_ensemble.h"
#include "app/simulation/run.h"
#include "entropy/entropy.h"

#include <algorithm>

namespace {

// An entropy run for the ensemble engine: its statistics count the runs at each split.
struct KelvoRuns {
    using Model = KelvoModel;
    Sizes sizes;
    bool demon = false;
    int steps = 0;  // hop attempts a period

    int width() const { return sizes.quanta + 1; }
    void reset(KelvoModel& m, RandomStream&) const { resetKelvoModel(m, sizes); }
    void period(KelvoModel& m, RandomStream& random, int) const
    {
        for (int step = 0; step < steps; ++step) hopKelvo(m, random, demon);
    }
    void add(const KelvoModel& m, std::span<std::int64_t> row) const { ++row[std::size_t(m.hot2)]; }
};

SimulationEnsemble<KelvoRuns> ensemble;
// The quantities of each split, for the sizes of the reset.
std::vector<SplitEntropy> splits;
KelvoEnsembleState now;

KelvoRuns runsNow() { return {kelvoModel.sizes, run().putDemon, kelvoStepNum()}; }

// The state follows from the runs at each split alone.
void takeRow()
{
    const std::span<const std::int64_t> row = ensemble.row();
    now.runs = ensemble.runs();
    now.splitCounts.assign(row.begin(), row.end());
    const int quanta = int(row.size()) - 1;
    const std::span<const long> counts(now.splitCounts);
    using V = std::optional<double>;
    const auto asValue = [](std::optional<double> T) -> V { return T ? V(*T) : std::nullopt; };
    now.E1 = momentsOfCounts(counts, [quanta](int k) -> V { return quanta - k; });
    now.E2 = momentsOfCounts(counts, [](int k) -> V { return k; });
    now.S1 = momentsOfCounts(counts, [](int k) -> V { return splits[std::size_t(k)].S1; });
    now.S2 = momentsOfCounts(counts, [](int k) -> V { return splits[std::size_t(k)].S2; });
    now.S = momentsOfCounts(counts, [](int k) -> V { return splits[std::size_t(k)].S; });
    now.T1 = momentsOfCounts(counts, [&](int k) { return asValue(splits[std::size_t(k)].T1); });
    now.T2 = momentsOfCounts(counts, [&](int k) { return asValue(splits[std::size_t(k)].T2); });
}

}  // namespace

void resetEnsembleKelvo()
{
    // The copies take the sizes the shown run takes at this reset.
    KelvoRuns runs = runsNow();
    runs.sizes = run().sizes;
    ensemble.reset(runs);
    if (!ensembleOn()) return;
    splits.clear();
    for (int k = 0; k <= runs.sizes.quanta; ++k)
        splits.push_back(splitEntropy(runs.sizes, std::min(k, int(runs.sizes.cells2))));
    takeRow();
}

void stepEnsembleKelvo()
{
    if (!ensembleOn()) return;
    const KelvoRuns runs = runsNow();
    ensemble.step(runs, periodsToCome(maxTimeE(), runs.steps));
    takeRow();
}

void dropEnsembleKelvo()
{
    ensemble.drop();
    now = {};
}

EnsembleTable ensembleTableKelvo() { return ensemble.table(); }

const KelvoEnsembleState& ensembleStateKelvo() { return now; }
