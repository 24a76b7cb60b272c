#include "entropy/ensemble.h"

#include "app/ensemble.h"
#include "app/globals.h"
#include "app/random_stream.h"
#include "entropy/entropy.h"
#include "platform/parallel_runner.h"

#include <algorithm>
#include <array>

namespace {

// A copy of the model with its own random stream, of the sizes run 0 takes at the same
// reset.
struct KelvoCopy {
    KelvoModel model;
    RandomStream random;
};

std::vector<KelvoCopy> copies;

}  // namespace

void resetEnsembleKelvo()
{
    const std::size_t wanted = std::size_t(ensembleRuns - 1);
    if (copies.size() != wanted) {
        copies.assign(wanted, KelvoCopy{});
        for (std::size_t i = 0; i < wanted; ++i) copies[i].random = RandomStream(runSeed(int(i) + 1));
    }
    for (KelvoCopy& c : copies) resetKelvoModel(c.model, sizes);
}

void stepEnsembleKelvo(int n)
{
    if (copies.empty()) return;
    const bool demonOn = putDemon;
    ensembleRunner().run(int(copies.size()), [n, demonOn](int begin, int end) {
        for (int r = begin; r < end; ++r) {
            KelvoCopy& c = copies[std::size_t(r)];
            for (int step = 0; step < n; ++step) hopKelvo(c.model, c.random, demonOn);
        }
    });
}

void dropEnsembleKelvo() { copies.clear(); }

std::vector<std::int16_t> ensembleSplitsKelvo()
{
    std::vector<std::int16_t> splits{hot2};
    for (const KelvoCopy& c : copies) splits.push_back(c.model.hot2);
    return splits;
}

KelvoEnsembleState ensembleStateKelvo()
{
    KelvoEnsembleState s;
    s.runs = long(copies.size()) + 1;
    const int quanta = kelvoModel.sizes.quanta;
    s.splitCounts.assign(std::size_t(quanta + 1), 0);
    ++s.splitCounts[std::size_t(hot2)];
    for (const KelvoCopy& c : copies) ++s.splitCounts[std::size_t(c.model.hot2)];

    const std::span<const long> counts(s.splitCounts);
    using V = std::optional<double>;
    s.E1 = momentsOfCounts(counts, [quanta](int k) -> V { return quanta - k; });
    s.E2 = momentsOfCounts(counts, [](int k) -> V { return k; });
    // The quantities of each split, as the single run's panel shows them.
    std::vector<SplitEntropy> q;
    for (int k = 0; k <= quanta; ++k) q.push_back(splitEntropy(std::min(k, int(kelvoModel.sizes.cells2))));
    const auto asValue = [](std::optional<float> T) -> V { return T ? V(*T) : std::nullopt; };
    s.S1 = momentsOfCounts(counts, [&](int k) -> V { return q[std::size_t(k)].S1; });
    s.S2 = momentsOfCounts(counts, [&](int k) -> V { return q[std::size_t(k)].S2; });
    s.S = momentsOfCounts(counts, [&](int k) -> V { return q[std::size_t(k)].S; });
    s.T1 = momentsOfCounts(counts, [&](int k) { return asValue(q[std::size_t(k)].T1); });
    s.T2 = momentsOfCounts(counts, [&](int k) { return asValue(q[std::size_t(k)].T2); });
    return s;
}
