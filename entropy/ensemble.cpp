#include "entropy/ensemble.h"

#include "app/ensemble.h"
#include "app/globals.h"
#include "app/random_stream.h"
#include "entropy/entropy.h"
#include "platform/parallel_runner.h"

#include <algorithm>
#include <array>

namespace {

struct KelvoCopy {
    std::array<bool, totNum> cells{};
    std::int16_t hot2 = 0;
    RandomStream random;
};

std::vector<KelvoCopy> copies;

// One hop attempt of a copy, by the rule of run 0's hop: the cell, the direction (not
// at the ends), the demon (only for a possible hop to a higher cell).
inline void hop(KelvoCopy& c, bool demonOn)
{
    const int i = c.random.index(totNum);
    const int k = c.random.neighbour(i, totNum);
    if (c.cells[i] && !c.cells[k]) {
        const bool refused = demonOn && k > i && c.random.index(100) <= demonProb;
        if (!refused) {
            c.cells[i] = false;
            c.cells[k] = true;
            if (i == hotNum - 1 && k == hotNum)
                ++c.hot2;
            else if (i == hotNum && k == hotNum - 1)
                --c.hot2;
        }
    }
}

}  // namespace

void resetEnsembleKelvo()
{
    const std::size_t wanted = std::size_t(ensembleRuns - 1);
    if (copies.size() != wanted) {
        copies.assign(wanted, KelvoCopy{});
        for (std::size_t i = 0; i < wanted; ++i) copies[i].random = RandomStream(runSeed(int(i) + 1));
    }
    for (KelvoCopy& c : copies) {
        std::fill(c.cells.begin(), c.cells.begin() + hotNum, true);
        std::fill(c.cells.begin() + hotNum, c.cells.end(), false);
        c.hot2 = 0;
    }
}

void stepEnsembleKelvo(int n)
{
    if (copies.empty()) return;
    const bool demonOn = putDemon;
    ensembleRunner().run(int(copies.size()), [n, demonOn](int begin, int end) {
        for (int r = begin; r < end; ++r) {
            KelvoCopy& c = copies[std::size_t(r)];
            for (int step = 0; step < n; ++step) hop(c, demonOn);
        }
    });
}

void dropEnsembleKelvo() { copies.clear(); }

std::vector<std::int16_t> ensembleSplitsKelvo()
{
    std::vector<std::int16_t> splits{hot2};
    for (const KelvoCopy& c : copies) splits.push_back(c.hot2);
    return splits;
}

KelvoEnsembleState ensembleStateKelvo()
{
    KelvoEnsembleState s;
    s.runs = long(copies.size()) + 1;
    s.splitCounts.assign(hotNum + 1, 0);
    ++s.splitCounts[std::size_t(hot2)];
    for (const KelvoCopy& c : copies) ++s.splitCounts[std::size_t(c.hot2)];

    const std::span<const long> counts(s.splitCounts);
    using V = std::optional<double>;
    s.E1 = momentsOfCounts(counts, [](int k) -> V { return hotNum - k; });
    s.E2 = momentsOfCounts(counts, [](int k) -> V { return k; });
    // The quantities of each split, as the single run's panel shows them.
    std::vector<SplitEntropy> q;
    for (int k = 0; k <= hotNum; ++k) q.push_back(splitEntropy(k));
    const auto asValue = [](std::optional<float> T) -> V { return T ? V(*T) : std::nullopt; };
    s.S1 = momentsOfCounts(counts, [&](int k) -> V { return q[std::size_t(k)].S1; });
    s.S2 = momentsOfCounts(counts, [&](int k) -> V { return q[std::size_t(k)].S2; });
    s.S = momentsOfCounts(counts, [&](int k) -> V { return q[std::size_t(k)].S; });
    s.T1 = momentsOfCounts(counts, [&](int k) { return asValue(q[std::size_t(k)].T1); });
    s.T2 = momentsOfCounts(counts, [&](int k) { return asValue(q[std::size_t(k)].T2); });
    return s;
}
