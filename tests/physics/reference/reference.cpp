#include "reference.h"

#include <cmath>
#include <random>
#include <thread>

namespace {

double logChoose(int n, int k) { return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0); }

// One run: a row of cells, a quantum hops from a chosen cell to a chosen neighbour if
// that one is free; the two end cells always look inwards.
int energy2After(long attempts, std::mt19937_64& random)
{
    constexpr int cells1 = 20, cells = 80;
    bool full[cells] = {};
    for (int i = 0; i < cells1; ++i) full[i] = true;
    std::uniform_int_distribution<int> cell(0, cells - 1);
    std::bernoulli_distribution up(0.5);
    for (long a = 0; a < attempts; ++a) {
        const int i = cell(random);
        const int k = i == 0 ? 1 : i == cells - 1 ? cells - 2 : (up(random) ? i + 1 : i - 1);
        if (full[i] && !full[k]) {
            full[i] = false;
            full[k] = true;
        }
    }
    int n = 0;
    for (int i = cells1; i < cells; ++i) n += full[i];
    return n;
}

}  // namespace

std::vector<double> countedSplitProbabilities(int cells1, int cells2, int quanta)
{
    std::vector<double> p(std::size_t(quanta) + 1, 0.0);
    const double all = logChoose(cells1 + cells2, quanta);
    for (int k = 0; k <= quanta; ++k)
        if (k <= cells2 && quanta - k <= cells1)
            p[std::size_t(k)] = std::exp(logChoose(cells1, quanta - k) + logChoose(cells2, k) - all);
    return p;
}

Estimate referenceMeanEnergy2(int runs, long attempts, std::uint64_t seed, int threads)
{
    std::vector<int> results(std::size_t(runs), 0);
    std::vector<std::thread> pool;
    for (int w = 0; w < threads; ++w)
        pool.emplace_back([&, w] {
            for (int r = w; r < runs; r += threads) {
                std::mt19937_64 random(seed + std::uint64_t(r));
                results[std::size_t(r)] = energy2After(attempts, random);
            }
        });
    for (std::thread& t : pool) t.join();
    double sum = 0, squares = 0;
    for (int n : results) sum += n;
    const double mean = sum / runs;
    for (int n : results) squares += (n - mean) * (n - mean);
    return {mean, std::sqrt(squares / (runs - 1) / runs)};
}
