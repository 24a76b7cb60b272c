/*
 * Serves draws from a test queue first and from the random stream once the queue is empty. The
 * free functions act on one shared source and remember the seed that ensemble streams are keyed
 * with.
 */
#include "app/simulation/random_source.h"

#include <cassert>

void RandomSource::seed(std::uint32_t seed)
{
    stream_ = RandomStream(seed);
    // Draws still queued would otherwise come before the new sequence.
    queued_.clear();
}

void RandomSource::seedEnsemble(std::uint32_t seed, std::uint32_t stream)
{
    stream_ = RandomStream::ofEnsemble(seed, stream);
    queued_.clear();
}

int RandomSource::draw()
{
    if (!queued_.empty()) {
        const int r = queued_.front();
        queued_.pop_front();
        return r;
    }
    return stream_.draw();
}

int RandomSource::index(int n)
{
    const std::int32_t r = draw();
    // The product fits 32 bits for n up to 65538. With n = 2, draws up to 16383 give 0 and the
    // rest 1.
    return static_cast<int>(r * n / 32768);
}

int RandomSource::neighbour(int i, int n)
{
    // Needs n of at least 2, or the result lies outside the row.
    if (i == 0) return 1;
    if (i == n - 1) return n - 2;
    return i + 2 * index(2) - 1;
}

void RandomSource::queue(const std::vector<int>& draws)
{
    for (int r : draws) {
        assert(r >= 0 && r <= 32767);
        queued_.push_back(r);
    }
}

RandomSource& programRandom()
{
    static RandomSource source;
    return source;
}

namespace {
std::uint32_t lastSeed = 1;
}  // namespace

void seedRandom(std::uint32_t seed)
{
    programRandom().seed(seed);
    lastSeed = seed;
}

std::uint32_t randomSeed() { return lastSeed; }
// Leaves lastSeed alone, so further streams share the same key.
void seedRandomStream(std::uint32_t stream) { programRandom().seedEnsemble(lastSeed, stream); }
int randomDraw() { return programRandom().draw(); }
void queueDrawsForTests(const std::vector<int>& draws) { programRandom().queue(draws); }
std::size_t drawsLeftForTests() { return programRandom().queued(); }
