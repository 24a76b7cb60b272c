#include "app/random_source.h"

namespace {
// A linear congruential generator, the one of the classic C runtime: it yields the top
// 15 bits of a 32-bit state, so the sequence is the same on every platform.
std::uint32_t randomState = 1;
}  // namespace

void seedRandom(std::uint32_t seed) { randomState = seed; }

int randomDraw()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

int randomIndex(int n)
{
    const std::int32_t r = randomDraw();
    return static_cast<int>(r * n / 32768);
}
