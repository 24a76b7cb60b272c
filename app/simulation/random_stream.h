#pragma once

#include "app/simulation/philox.h"

#include <cstdint>

// The program's generator as a plain value, the same sequence on every platform. A single
// run draws from a linear congruential generator, the one of the classic C runtime,
// yielding the top 15 bits of a 32-bit state. The runs of an ensemble need streams that
// never meet, which one cycle of 2^32 states cannot give: run i of an ensemble draws from
// stream i of Philox4x32-10 keyed with the seed, the counter holding the stream and the
// block number, so that every stream has 2^64 blocks of its own. Each block gives eight
// draws, the top 15 bits of each 16-bit half of its four words, lowest half first.
// The random source draws from one; the copies of a model in an ensemble, which need no
// test queue, each draw from their own.
class RandomStream {
public:
    RandomStream() = default;
    explicit RandomStream(std::uint32_t seed) : state_(seed) {}
    // Stream `stream` of an ensemble seeded with `seed`.
    static RandomStream ofEnsemble(std::uint32_t seed, std::uint32_t stream)
    {
        RandomStream r;
        r.counterBased_ = true;
        r.state_ = seed;
        r.stream_ = stream;
        return r;
    }

    int draw()  // 0..32767
    {
        if (!counterBased_) {
            state_ = state_ * 214013u + 2531011u;
            return static_cast<int>((state_ >> 16) & 0x7FFFu);
        }
        if (used_ == drawsPerBlock) refill();
        const std::uint32_t word = words_[std::size_t(used_ >> 1)];
        const std::uint32_t half = (used_ & 1) ? word >> 16 : word & 0xFFFFu;
        ++used_;
        return static_cast<int>(half >> 1);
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
    static constexpr int drawsPerBlock = 8;
    void refill()
    {
        words_ = philox::block({std::uint32_t(block_), std::uint32_t(block_ >> 32), stream_, 0}, {state_, 0});
        ++block_;
        used_ = 0;
    }

    std::uint32_t state_ = 1;  // the generator's state, or the key of the ensemble's streams
    bool counterBased_ = false;
    int used_ = drawsPerBlock;  // draws taken from words_
    std::uint32_t stream_ = 0;
    std::uint64_t block_ = 0;  // the next block of the stream
    philox::Counter words_{};
};
