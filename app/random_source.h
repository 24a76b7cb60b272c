#pragma once

#include <cstdint>

// The program's one random source: uniformly distributed integers 0..32767.
void seedRandom(std::uint32_t seed);
int randomDraw();
// One draw r mapped to 0..n-1 as r * n / 32768 in 32-bit arithmetic.
int randomIndex(int n);
