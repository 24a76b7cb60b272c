#include "entropy/theory.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

struct Sizes3 {
    int cells1, cells2, quanta;
};

// Counts every arrangement of the quanta over the cells, system 1 in the low bits.
std::vector<double> enumeratedSplits(const Sizes3& s)
{
    const int cells = s.cells1 + s.cells2;
    std::vector<double> count(std::size_t(s.quanta + 1), 0.0);
    double all = 0;
    for (std::uint32_t m = 0; m < (1u << cells); ++m) {
        if (std::popcount(m) != s.quanta) continue;
        ++count[std::size_t(std::popcount(m >> s.cells1))];
        ++all;
    }
    for (double& c : count) c /= all;
    return count;
}

// Binomials from Pascal's triangle, for sizes too large to enumerate.
long double pascal(int n, int k)
{
    std::vector<long double> row{1.0L};
    for (int i = 1; i <= n; ++i) {
        std::vector<long double> next(std::size_t(i + 1), 1.0L);
        for (int j = 1; j < i; ++j) next[std::size_t(j)] = row[std::size_t(j - 1)] + row[std::size_t(j)];
        row = next;
    }
    return (k < 0 || k > n) ? 0.0L : row[std::size_t(k)];
}

TEST(SplitTheory, ProbabilitiesAreTheShareOfArrangementsOfEachSplit)
{
    for (const Sizes3 s : {Sizes3{3, 4, 3}, {5, 5, 4}, {2, 2, 1}, {6, 3, 5}, {4, 9, 4}}) {
        SCOPED_TRACE(testing::Message() << s.cells1 << "," << s.cells2 << "," << s.quanta);
        const std::vector<double> expected = enumeratedSplits(s);
        const std::vector<double> p = splitDistribution(s.cells1, s.cells2, s.quanta);
        ASSERT_EQ(p.size(), std::size_t(highestSplit(s.cells1, s.cells2, s.quanta) + 1));
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const double got = k < p.size() ? p[k] : splitProbability(s.cells1, s.cells2, s.quanta, int(k));
            EXPECT_NEAR(got, expected[k], 1e-12) << "k = " << k;
        }
    }
}

TEST(SplitTheory, LargeSizesMatchPascalsTriangleAndSumToOne)
{
    for (const Sizes3 s : {Sizes3{20, 60, 20}, {40, 40, 20}, {200, 200, 200}, {200, 2, 150}, {7, 200, 7}}) {
        SCOPED_TRACE(testing::Message() << s.cells1 << "," << s.cells2 << "," << s.quanta);
        const std::vector<double> p = splitDistribution(s.cells1, s.cells2, s.quanta);
        EXPECT_NEAR(std::accumulate(p.begin(), p.end(), 0.0), 1.0, 1e-9);
        const long double all = pascal(s.cells1 + s.cells2, s.quanta);
        for (int k = 0; k <= s.quanta; ++k) {
            const long double expected = pascal(s.cells1, s.quanta - k) * pascal(s.cells2, k) / all;
            EXPECT_NEAR(splitProbability(s.cells1, s.cells2, s.quanta, k), double(expected),
                        1e-9 * double(expected) + 1e-300)
                << "k = " << k;
        }
    }
}

TEST(SplitTheory, MostProbableSplitIsTheLargestProbabilityAndTheLowerOfATie)
{
    EXPECT_EQ(mostProbableSplit(20, 60, 20), 15);
    EXPECT_EQ(mostProbableSplit(40, 40, 20), 10);
    EXPECT_EQ(mostProbableSplit(2, 2, 1), 0);   // 1/2 each: the lower one
    EXPECT_EQ(mostProbableSplit(10, 10, 5), 2);  // 2 and 3 tie
    EXPECT_EQ(mostProbableSplit(200, 2, 200), 2);
    for (const Sizes3 s : {Sizes3{20, 60, 20}, {30, 170, 25}, {200, 200, 200}, {150, 7, 90}, {3, 200, 1}}) {
        const std::vector<double> p = splitDistribution(s.cells1, s.cells2, s.quanta);
        const int k = mostProbableSplit(s.cells1, s.cells2, s.quanta);
        for (std::size_t j = 0; j < p.size(); ++j)
            EXPECT_LE(p[j], p[std::size_t(k)] * (1 + 1e-12)) << s.cells1 << "," << s.cells2 << "," << s.quanta;
    }
}

}  // namespace
