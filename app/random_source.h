#pragma once

#include <cstdint>
#include <vector>

// The program's one random source: uniformly distributed integers 0..32767.
void seedRandom(std::uint32_t seed);
// The seed last given to seedRandom: the seed of run 0 of an ensemble.
std::uint32_t randomSeed();
int randomDraw();
// One draw r mapped to 0..n-1 as r * n / 32768 in 32-bit arithmetic.
int randomIndex(int n);

// The neighbour of cell i in a row of n cells: the ends of the row reflect without a draw,
// any other cell draws its direction, i - 1 or i + 1.
int randomNeighbour(int i, int n);

// Tests: the next draws are taken from `draws` (each 0..32767), in order, before the
// generator is used again; drawsLeftForTests() tells how many are still queued.
void queueDrawsForTests(const std::vector<int>& draws);
std::size_t drawsLeftForTests();
