#include "boltzmann/ensemble.h"

#include "app/ensemble.h"
#include "app/globals.h"
#include "app/random_stream.h"
#include "boltzmann/boltzmann.h"
#include "platform/parallel_runner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int particles = 80;

struct BoltzCopy {
    std::array<std::int16_t, particles> e{};
    std::array<std::int16_t, limitEnergy> b{};
    std::array<std::int32_t, maxEnergy + 1> btot{};
    RandomStream random;
};

std::vector<BoltzCopy> copies;

// The placement of run 0's reset: startNum distinct particles raised to level 1.
void place(BoltzCopy& c)
{
    c.e.fill(0);
    for (int raised = 0; raised < startNum;) {
        const int j = c.random.index(particles);
        if (c.e[std::size_t(j)] == 0) {
            c.e[std::size_t(j)] = 1;
            ++raised;
        }
    }
    c.b.fill(0);
    c.b[0] = static_cast<std::int16_t>(particles - startNum);
    c.b[1] = startNum;
    c.btot.fill(0);
}

// Run 0's step without its drawing.
inline void step(BoltzCopy& c, bool accumulate)
{
    const int i = c.random.index(particles);
    const int k = c.random.neighbour(i, particles);
    auto& e = c.e;
    auto& b = c.b;
    if (e[std::size_t(i)] > 0) {
        --b[std::size_t(e[std::size_t(i)])];
        --b[std::size_t(e[std::size_t(k)])];
        ++b[std::size_t(e[std::size_t(i)] - 1)];
        ++b[std::size_t(e[std::size_t(k)] + 1)];
        --e[std::size_t(i)];
        ++e[std::size_t(k)];
    }
    if (accumulate)
        for (int L = 0; L <= maxEnergy; ++L) c.btot[std::size_t(L)] += b[std::size_t(L)];
}

}  // namespace

void resetEnsembleBoltz()
{
    const std::size_t wanted = std::size_t(ensembleRuns - 1);
    if (copies.size() != wanted) {
        copies.assign(wanted, BoltzCopy{});
        for (std::size_t i = 0; i < wanted; ++i) copies[i].random = RandomStream(runSeed(int(i) + 1));
    }
    ensembleRunner().run(int(copies.size()), [](int begin, int end) {
        for (int r = begin; r < end; ++r) place(copies[std::size_t(r)]);
    });
}

void stepEnsembleBoltz()
{
    const bool accumulate = t > startMeanTime;
    ensembleRunner().run(int(copies.size()), [accumulate](int begin, int end) {
        for (int r = begin; r < end; ++r) step(copies[std::size_t(r)], accumulate);
    });
}

void dropEnsembleBoltz() { copies.clear(); }

MeanSd ensembleCountBoltz(int L)
{
    MeanSd m;
    m.count = long(copies.size()) + 1;
    double sum = b[L];
    for (const BoltzCopy& c : copies) sum += c.b[std::size_t(L)];
    m.mean = sum / double(m.count);
    double squares = (b[L] - m.mean) * (b[L] - m.mean);
    for (const BoltzCopy& c : copies) squares += (c.b[std::size_t(L)] - m.mean) * (c.b[std::size_t(L)] - m.mean);
    m.sd = std::sqrt(squares / double(m.count));
    return m;
}

void computeEnsembleMeanBoltz(std::int32_t t, std::int16_t bMean[11])
{
    const std::int64_t divisor = std::int64_t(t - startMeanTime) * std::int64_t(copies.size() + 1);
    for (int L = 0; L <= maxEnergy; ++L) {
        std::int64_t sum = btot[L];
        for (const BoltzCopy& c : copies) sum += c.btot[std::size_t(L)];
        bMean[L] = static_cast<std::int16_t>(sum / divisor);
    }
}
