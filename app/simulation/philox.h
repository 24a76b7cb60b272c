#pragma once

#include <array>
#include <cstdint>

// Philox4x32-10, the counter-based generator of Salmon, Moraes, Dror and Shaw ("Parallel
// random numbers: as easy as 1, 2, 3", SC 2011): ten rounds of a keyed bijection of a
// 128-bit counter. Distinct counters under one key never give the same block, so runs
// that take disjoint ranges of counters never share a draw.
namespace philox {

using Counter = std::array<std::uint32_t, 4>;
using Key = std::array<std::uint32_t, 2>;

constexpr std::uint32_t multiplier0 = 0xD2511F53u, multiplier1 = 0xCD9E8D57u;
constexpr std::uint32_t weyl0 = 0x9E3779B9u, weyl1 = 0xBB67AE85u;

constexpr Counter round(const Counter& c, const Key& k)
{
    const std::uint64_t p0 = std::uint64_t(multiplier0) * c[0];
    const std::uint64_t p1 = std::uint64_t(multiplier1) * c[2];
    return {std::uint32_t(p1 >> 32) ^ c[1] ^ k[0], std::uint32_t(p1), std::uint32_t(p0 >> 32) ^ c[3] ^ k[1],
            std::uint32_t(p0)};
}

constexpr Counter block(Counter c, Key k)
{
    for (int r = 0; r < 10; ++r) {
        if (r > 0) k = {k[0] + weyl0, k[1] + weyl1};
        c = round(c, k);
    }
    return c;
}

}  // namespace philox
