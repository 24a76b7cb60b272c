#pragma once

#include "app/simulation/random_stream.h"

#include <cstdint>
#include <deque>
#include <vector>

// A source of uniformly distributed integers 0..32767. Each run of a model draws from
// its own; the program's windows show the run that draws from the program's source.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 1) : stream_(seed) {}
    void seed(std::uint32_t seed);
    // Draws from stream `stream` of the ensemble seeded with `seed` from now on.
    void seedEnsemble(std::uint32_t seed, std::uint32_t stream);
    int draw();
    // One draw r mapped to 0..n-1 as r * n / 32768 in 32-bit arithmetic.
    int index(int n);
    // The neighbour of cell i in a row of n cells: the ends of the row reflect without a
    // draw, any other cell draws its direction, i - 1 or i + 1.
    int neighbour(int i, int n);

    // Tests: the next draws are taken from `draws` (each 0..32767), in order, before the
    // generator is used again.
    void queue(const std::vector<int>& draws);
    std::size_t queued() const { return queued_.size(); }

private:
    RandomStream stream_;
    std::deque<int> queued_;
};

// The program's one random source, seeded once at the start.
RandomSource& programRandom();

void seedRandom(std::uint32_t seed);
// The seed last given to seedRandom: the seed of an ensemble's streams.
std::uint32_t randomSeed();
// The program's source draws from that seed's stream `stream` from its start, as run
// `stream` of an ensemble does.
void seedRandomStream(std::uint32_t stream);
int randomDraw();

// Tests: draws queued on the program's source; drawsLeftForTests() tells how many are left.
void queueDrawsForTests(const std::vector<int>& draws);
std::size_t drawsLeftForTests();
