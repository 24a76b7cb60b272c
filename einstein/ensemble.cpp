#include "einstein/ensemble.h"
#include "einstein/settings.h"

#include "einstein/einstein.h"

#include "app/simulation/run.h"
#include "app/simulation/simulation_ensemble.h"

#include <algorithm>

namespace {

struct EinsteinRuns {
    using Model = EinsteinModel;
    EinsteinSizes sizes;
    int steps = 0;  // a period's

    int width() const { return sizes.quanta + 1; }
    void reset(EinsteinModel& m, RandomStream&) const { resetEinsteinModel(m, sizes); }
    void period(EinsteinModel& m, RandomStream& random, int) const
    {
        for (int step = 0; step < steps; ++step) stepEinstein(m, random);
    }
    void add(const EinsteinModel& m, std::span<std::int64_t> row) const { ++row[std::size_t(m.quantaB)]; }
};

SimulationEnsemble<EinsteinRuns> ensemble;
std::vector<EinsteinSplit> splits;
EinsteinEnsembleState now;

EinsteinRuns runsFor(const EinsteinSizes& s) { return {s, einsteinStepsPerPeriod(s)}; }

void takeRow()
{
    const std::span<const std::int64_t> row = ensemble.row();
    now.runs = ensemble.runs();
    now.splitCounts.assign(row.begin(), row.end());
    const int quanta = int(row.size()) - 1;
    const std::span<const long> counts(now.splitCounts);
    using V = std::optional<double>;
    now.quantaA = momentsOfCounts(counts, [quanta](int k) -> V { return quanta - k; });
    now.quantaB = momentsOfCounts(counts, [](int k) -> V { return k; });
    now.SA = momentsOfCounts(counts, [](int k) -> V { return splits[std::size_t(k)].SA; });
    now.SB = momentsOfCounts(counts, [](int k) -> V { return splits[std::size_t(k)].SB; });
    now.S = momentsOfCounts(counts, [](int k) -> V { return splits[std::size_t(k)].S; });
}

}  // namespace

void resetEnsembleEinstein()
{
    const EinsteinSizes& s = einsteinSettings().sizes;
    ensemble.reset(runsFor(s));
    if (!ensembleOn()) return;
    splits.clear();
    for (int k = 0; k <= s.quanta; ++k) splits.push_back(einsteinSplit(s, k));
    takeRow();
}

void stepEnsembleEinstein()
{
    if (!ensembleOn()) return;
    const EinsteinRuns runs = runsFor(einsteinModel.sizes);
    ensemble.step(runs, periodsToCome(einsteinTimeLimit(einsteinModel.sizes), runs.steps));
    takeRow();
}

void dropEnsembleEinstein()
{
    ensemble.drop();
    now = {};
}

EnsembleTable ensembleTableEinstein() { return ensemble.table(); }

const EinsteinEnsembleState& ensembleStateEinstein() { return now; }
