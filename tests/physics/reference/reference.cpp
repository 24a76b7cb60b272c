/*
 * Works out the same physics two ways: by simulating hops of quanta on a row of 80 cells, and by
 * counting weighted arrangements without any random numbers. The simulation spreads its runs over
 * threads and reduces them to a mean and its standard error. The counting builds tables cell by
 * cell or particle by particle, then divides by the total weight.
 */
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
        // An end cell takes its one neighbour without drawing from up. It therefore hops inwards
        // twice as often as its neighbour hops out to it, which is where the weight 1/2 of an
        // occupied end comes from.
        const int k = i == 0 ? 1 : i == cells - 1 ? cells - 2 : (up(random) ? i + 1 : i - 1);
        // A refused hop still uses up an attempt, and an accepted one moves a quantum, so the row
        // keeps its 20 quanta.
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
    // Splits that do not fit into the cells keep probability 0, and logChoose is not asked for
    // them.
    for (int k = 0; k <= quanta; ++k)
        if (k <= cells2 && quanta - k <= cells1)
            p[std::size_t(k)] = std::exp(logChoose(cells1, quanta - k) + logChoose(cells2, k) - all);
    return p;
}

namespace {

// The weighted arrangements of 0..cells quanta on a system of `cells` cells, one cell
// after the other; an occupied cell counts `endWeight` if it is the end of the row.
std::vector<long double> weightedArrangements(int cells, bool endFirst, bool endLast)
{
    std::vector<long double> w{1.0L};
    for (int i = 0; i < cells; ++i) {
        const long double occupied = (i == 0 && endFirst) || (i == cells - 1 && endLast) ? 0.5L : 1.0L;
        // w[m] is the weight of m quanta on the cells so far; each cell either stays empty or
        // takes one. Two cells with endFirst: {1}, {1, 0.5}, {1, 1.5, 0.5}.
        std::vector<long double> next(w.size() + 1, 0.0L);
        for (std::size_t m = 0; m < w.size(); ++m) {
            next[m] += w[m];
            next[m + 1] += occupied * w[m];
        }
        w = next;
    }
    return w;
}

}  // namespace

std::vector<double> endWeightedSplitProbabilities(int cells1, int cells2, int quanta)
{
    // The flags mark the outer ends of the joined row; the cells where the two systems meet are
    // inner cells and count fully.
    const std::vector<long double> w1 = weightedArrangements(cells1, true, false);
    const std::vector<long double> w2 = weightedArrangements(cells2, false, true);
    std::vector<long double> w(std::size_t(quanta) + 1, 0.0L);
    long double all = 0;
    for (int k = 0; k <= quanta; ++k)
        if (k <= cells2 && quanta - k <= cells1) all += w[std::size_t(k)] = w1[std::size_t(quanta - k)] * w2[std::size_t(k)];
    std::vector<double> p;
    for (long double x : w) p.push_back(double(x / all));
    return p;
}

std::vector<double> endWeightedOccupation(int particles, int quanta)
{
    const auto weight = [&](int j) { return j == 0 || j == particles - 1 ? 0.5L : 1.0L; };
    // before[j][q]: the weighted distributions of q quanta over particles 0..j-1; after[j][q]
    // those over particles j+1..particles-1.
    const std::size_t Q = std::size_t(quanta) + 1;
    std::vector<std::vector<long double>> before(std::size_t(particles) + 1, std::vector<long double>(Q, 0.0L));
    std::vector<std::vector<long double>> after = before;
    before[0][0] = 1;
    // Using the entry for q - 1 of the same new row lets particle j take any number of quanta. For
    // j = 0 with weight 0.5 the row becomes 1, 0.5, 0.25 and so on.
    for (int j = 0; j < particles; ++j)
        for (std::size_t q = 0; q < Q; ++q)  // each quantum of particle j counts weight(j)
            before[std::size_t(j) + 1][q] = before[std::size_t(j)][q] + (q > 0 ? weight(j) * before[std::size_t(j) + 1][q - 1] : 0);
    after[std::size_t(particles) - 1][0] = 1;
    for (int j = particles - 1; j > 0; --j)
        for (std::size_t q = 0; q < Q; ++q)
            after[std::size_t(j) - 1][q] = after[std::size_t(j)][q] + (q > 0 ? weight(j) * after[std::size_t(j) - 1][q - 1] : 0);
    const long double all = before[std::size_t(particles)][Q - 1];
    std::vector<double> n(Q, 0.0);
    for (int j = 0; j < particles; ++j) {
        long double own = 1;  // weight(j)^L
        for (std::size_t L = 0; L < Q; ++L, own *= weight(j)) {
            long double rest = 0;
            // With L quanta on particle j, the other Q - 1 - L are shared between its left and
            // right sides in every way.
            for (std::size_t a = 0; a + L < Q; ++a) rest += before[std::size_t(j)][a] * after[std::size_t(j)][Q - 1 - L - a];
            n[L] += double(own * rest / all);
        }
    }
    return n;
}

Estimate referenceMeanEnergy2(int runs, long attempts, std::uint64_t seed, int threads)
{
    std::vector<int> results(std::size_t(runs), 0);
    std::vector<std::thread> pool;
    for (int w = 0; w < threads; ++w)
        pool.emplace_back([&, w] {
            // Each worker takes every threads-th run and writes its own elements, so no lock is
            // needed. Seeding by run number makes the result independent of the thread count.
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
    // The spread divides by runs - 1, so at least two runs are needed.
    return {mean, std::sqrt(squares / (runs - 1) / runs)};
}
