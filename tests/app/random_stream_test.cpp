#include "app/simulation/philox.h"
#include "app/simulation/random_stream.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The published known answers of Philox4x32-10 (the authors' Random123 tests): counter,
// key, the block.
TEST(RandomStreamTest, PhiloxGivesThePublishedBlocks)
{
    const struct {
        philox::Counter counter;
        philox::Key key;
        philox::Counter block;
    } known[] = {
        {{0, 0, 0, 0}, {0, 0}, {0x6627e8d5, 0xe169c58d, 0xbc57ac4c, 0x9b00dbd8}},
        {{0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff}, {0xffffffff, 0xffffffff},
         {0x408f276d, 0x41c83b0e, 0xa20bc7c6, 0x6d5451fd}},
        {{0x243f6a88, 0x85a308d3, 0x13198a2e, 0x03707344}, {0xa4093822, 0x299f31d0},
         {0xd16cfe09, 0x94fdcceb, 0x5001e420, 0x24126ea1}},
    };
    for (const auto& k : known) EXPECT_EQ(philox::block(k.counter, k.key), k.block);
}

// A single run keeps the classic C runtime's sequence: seed 1 gives 41, 18467, 6334, ...
TEST(RandomStreamTest, ASingleRunKeepsTheProgramsGenerator)
{
    RandomStream r(1);
    const std::vector<int> first = {r.draw(), r.draw(), r.draw(), r.draw(), r.draw()};
    EXPECT_EQ(first, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

// Stream s of seed k: block b is Philox of the counter (b, 0, s, 0) under the key (k, 0),
// eight draws a block, the top 15 bits of each half word, low half first.
TEST(RandomStreamTest, EnsembleStreamsAreTheBlocksOfTheirOwnCounters)
{
    for (const std::uint32_t stream : {0u, 1u, 9999u}) {
        RandomStream r = RandomStream::ofEnsemble(77, stream);
        for (std::uint32_t block = 0; block < 3; ++block) {
            const philox::Counter words = philox::block({block, 0, stream, 0}, {77, 0});
            for (const std::uint32_t w : words) {
                EXPECT_EQ(r.draw(), int((w & 0xFFFF) >> 1)) << "stream " << stream << " block " << block;
                EXPECT_EQ(r.draw(), int(w >> 17)) << "stream " << stream << " block " << block;
            }
        }
    }
}

// Neighbouring streams and seeds share no stretch: no window of 8 draws recurs among them.
TEST(RandomStreamTest, StreamsShareNoStretchOfDraws)
{
    std::set<std::vector<int>> windows;
    int made = 0;
    for (const std::uint32_t seed : {5u, 6u})
        for (std::uint32_t stream = 0; stream < 40; ++stream) {
            RandomStream r = RandomStream::ofEnsemble(seed, stream);
            for (int w = 0; w < 500; ++w) {
                std::vector<int> window;
                for (int i = 0; i < 8; ++i) window.push_back(r.draw());
                windows.insert(window);
                ++made;
            }
        }
    EXPECT_EQ(int(windows.size()), made);
}

}  // namespace
