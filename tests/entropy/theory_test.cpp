/*
 * Checks the predicted split probabilities in two ways. For small systems the program's own hop
 * attempt is made from every arrangement to build a transition matrix, whose stationary
 * distribution must equal the prediction. Sizes too large to list are compared with a separate
 * count that weights the end cells. The most probable split is checked against the whole
 * distribution.
 */
#include "entropy/theory.h"

#include "app/simulation/random_source.h"
#include "entropy/entropy.h"
#include "reference.h"
#include "stationary.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <vector>

namespace {

struct Sizes3 {
    int cells1, cells2, quanta;
};

// The split distribution of the program's own hop attempt, made for every cell and
// direction from every arrangement with the draws that choose them: each cell with chance
// 1 / cells, a direction, where the attempt draws one, with chance 1/2.
std::vector<double> splitsOfTheHopChain(const Sizes3& s)
{
    const int cells = s.cells1 + s.cells2;
    std::vector<std::uint32_t> states;
    std::map<std::uint32_t, std::size_t> index;
    // Each bit is a cell, system 1 in the low bits. Listing the masks is only practical for few
    // cells: 9 cells with 4 quanta give 512 masks and 126 arrangements.
    for (std::uint32_t m = 0; m < (1u << cells); ++m)
        if (std::popcount(m) == s.quanta) {
            index[m] = states.size();
            states.push_back(m);
        }
    std::vector<std::vector<double>> P(states.size(), std::vector<double>(states.size(), 0.0));
    for (std::size_t from = 0; from < states.size(); ++from)
        for (int i = 0; i < cells; ++i)
            for (int d = 0; d < 2; ++d) {
                KelvoModel m;
                resetKelvoModel(m, EntropySizes{std::int16_t(s.cells1), std::int16_t(s.cells2), std::int16_t(s.quanta)});
                for (int c = 0; c < cells; ++c) m.pop[c] = (states[from] >> c) & 1u;
                RandomSource random;
                // Rounded up: cell 3 of 7 gets 98310 / 7 = 14044, and 14044 * 7 / 32768 is just
                // over 3, while 14043 would fall to cell 2.
                const int cellDraw = (i * 32768 + cells - 1) / cells;  // the least draw that gives cell i
                random.queue({cellDraw, d * 16384});
                hopKelvo(m, random, false);
                // A draw left in the queue tells that the attempt had no choice of direction.
                const bool drewDirection = random.queued() == 0;
                std::uint32_t to = 0;
                for (int c = 0; c < cells; ++c) to |= std::uint32_t(m.pop[c]) << c;
                // Adds up, because several attempts can end in the same arrangement, blocked ones
                // in the one they started from. Each row of P comes to 1.
                P[from][index.at(to)] += (1.0 / cells) * (drewDirection ? 0.5 : 1.0);
                if (!drewDirection) break;  // an end cell: one way only
            }
    const std::vector<double> pi = stationary(P);
    std::vector<double> splits(std::size_t(s.quanta + 1), 0.0);
    // The shift drops the cells of system 1. With cells1 = 2, mask 5 has cells 0 and 2 hot and
    // counts as split 1.
    for (std::size_t j = 0; j < states.size(); ++j) splits[std::size_t(std::popcount(states[j] >> s.cells1))] += pi[j];
    return splits;
}

TEST(SplitTheory, ProbabilitiesAreTheStationaryDistributionOfTheHopRule)
{
    for (const Sizes3 s : {Sizes3{2, 5, 2}, {2, 2, 1}, {3, 4, 3}, {4, 3, 2}, {2, 3, 2}, {5, 4, 4}}) {
        SCOPED_TRACE(testing::Message() << s.cells1 << "," << s.cells2 << "," << s.quanta);
        const std::vector<double> chain = splitsOfTheHopChain(s);
        const std::vector<double> p = splitDistribution(s.cells1, s.cells2, s.quanta);
        ASSERT_EQ(p.size(), std::size_t(highestSplit(s.cells1, s.cells2, s.quanta) + 1));
        for (std::size_t k = 0; k < chain.size(); ++k)
            EXPECT_NEAR(splitProbability(s.cells1, s.cells2, s.quanta, int(k)), chain[k], 1e-12) << "k = " << k;
    }
    // Counting every arrangement alike misses it: the runs spend 0.525 of their time at
    // split 2, not 10/21.
    EXPECT_NEAR(splitsOfTheHopChain({2, 5, 2})[2], 8 / 15.25, 1e-12);
    // A hot end cell weighs 1/2 in the 15.25 above: 10 pairs of inner cells, 10 pairs with one end
    // at 1/2, and both ends at 1/4. Split 2 has 6 + 4 / 2 = 8 of it.
    EXPECT_NEAR(countedSplitProbabilities(2, 5, 2)[2], 10 / 21.0, 1e-12);
}

TEST(SplitTheory, LargeSizesMatchTheEndWeightedCountCellByCell)
{
    for (const Sizes3 s : {Sizes3{2, 5, 2}, {7, 2, 6}, {20, 60, 20}, {200, 200, 100}, {2, 200, 2}, {200, 200, 200},
                           {200, 2, 150}, {40, 40, 20}}) {
        SCOPED_TRACE(testing::Message() << s.cells1 << "," << s.cells2 << "," << s.quanta);
        const std::vector<double> p = splitDistribution(s.cells1, s.cells2, s.quanta);
        EXPECT_NEAR(std::accumulate(p.begin(), p.end(), 0.0), 1.0, 1e-12);
        const std::vector<double> expected = endWeightedSplitProbabilities(s.cells1, s.cells2, s.quanta);
        // The tolerance is relative, so the tiny probabilities far from the peak are checked as
        // closely as the large ones; where 0 is expected, only an exact 0 passes.
        for (int k = 0; k <= s.quanta; ++k)
            EXPECT_NEAR(splitProbability(s.cells1, s.cells2, s.quanta, k), expected[std::size_t(k)],
                        1e-10 * expected[std::size_t(k)])
                << "k = " << k;
    }
}

TEST(SplitTheory, MostProbableSplitIsTheLargestProbabilityAndTheLowerOfATie)
{
    EXPECT_EQ(mostProbableSplit(20, 60, 20), 15);
    EXPECT_EQ(mostProbableSplit(40, 40, 20), 10);
    // With the end cells weighted, split 1 has 1.5 * 4.5 = 6.75 against 8 for split 2.
    EXPECT_EQ(mostProbableSplit(2, 5, 2), 2);    // unweighted, 1 and 2 tie
    EXPECT_EQ(mostProbableSplit(2, 2, 1), 0);    // 1/2 each: the lower one
    EXPECT_EQ(mostProbableSplit(10, 10, 5), 2);  // 2 and 3 tie
    EXPECT_EQ(mostProbableSplit(200, 2, 200), 2);
    for (const Sizes3 s : {Sizes3{20, 60, 20}, {30, 170, 25}, {200, 200, 200}, {150, 7, 90}, {3, 200, 1}, {3, 7, 2},
                           {3, 10, 3}, {4, 9, 2}}) {
        const std::vector<double> p = splitDistribution(s.cells1, s.cells2, s.quanta);
        const int k = mostProbableSplit(s.cells1, s.cells2, s.quanta);
        for (std::size_t j = 0; j < p.size(); ++j) {
            EXPECT_LE(p[j], p[std::size_t(k)] * (1 + 1e-12)) << s.cells1 << "," << s.cells2 << "," << s.quanta;
            // A lower split must be smaller by a clear margin, so reporting the upper split of a
            // tie fails.
            if (j < std::size_t(k)) EXPECT_LT(p[j], p[std::size_t(k)] * (1 - 1e-12)) << s.cells1 << "," << s.cells2;
        }
    }
}

}  // namespace
