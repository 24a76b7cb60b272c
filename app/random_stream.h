#pragma once

#include <cstdint>

// The program's generator as a plain value: a linear congruential generator, the one of
// the classic C runtime, yielding the top 15 bits of a 32-bit state, so the sequence is
// the same on every platform. The random source draws from one; the copies of a model
// in an ensemble, which need no test queue, each draw from their own.
class RandomStream {
public:
    RandomStream() = default;
    explicit RandomStream(std::uint32_t seed) : state_(seed) {}

    int draw()  // 0..32767
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }
    int index(int n) { return static_cast<int>(std::int32_t(draw()) * n / 32768); }
    // The neighbour of cell i in a row of n cells: the ends reflect without a draw.
    int neighbour(int i, int n)
    {
        if (i == 0) return 1;
        if (i == n - 1) return n - 2;
        return i + 2 * index(2) - 1;
    }

private:
    std::uint32_t state_ = 1;
};
