#include "app/random_source.h"

#include <cassert>
#include <deque>

namespace {
// A linear congruential generator, the one of the classic C runtime: it yields the top
// 15 bits of a 32-bit state, so the sequence is the same on every platform.
std::uint32_t randomState = 1;
std::uint32_t lastSeed = 1;
std::deque<int> queuedDraws;
}  // namespace

void seedRandom(std::uint32_t seed)
{
    randomState = seed;
    lastSeed = seed;
    queuedDraws.clear();
}

std::uint32_t randomSeed() { return lastSeed; }

int randomDraw()
{
    if (!queuedDraws.empty()) {
        const int r = queuedDraws.front();
        queuedDraws.pop_front();
        return r;
    }
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

int randomIndex(int n)
{
    const std::int32_t r = randomDraw();
    return static_cast<int>(r * n / 32768);
}

int randomNeighbour(int i, int n)
{
    if (i == 0) return 1;
    if (i == n - 1) return n - 2;
    return i + 2 * randomIndex(2) - 1;
}

void queueDrawsForTests(const std::vector<int>& draws)
{
    for (int r : draws) {
        assert(r >= 0 && r <= 32767);
        queuedDraws.push_back(r);
    }
}

std::size_t drawsLeftForTests() { return queuedDraws.size(); }
