#include "boltzmann/theory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The mean number of particles per level over every distribution of the quanta.
std::vector<double> enumeratedOccupation(int particles, int quanta)
{
    std::vector<double> sum(std::size_t(quanta + 1), 0.0);
    std::vector<int> e(std::size_t(particles), 0);
    double states = 0;
    const std::function<void(int, int)> place = [&](int j, int left) {
        if (j == particles - 1) {
            e[std::size_t(j)] = left;
            for (int level : e) ++sum[std::size_t(level)];
            ++states;
            return;
        }
        for (int q = 0; q <= left; ++q) {
            e[std::size_t(j)] = q;
            place(j + 1, left - q);
        }
    };
    place(0, quanta);
    for (double& s : sum) s /= states;
    return sum;
}

double logChoose(int n, int k) { return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0); }

TEST(OccupationTheory, SmallSystemsMatchTheMeanOverAllDistributions)
{
    for (const auto& [N, Q] : {std::pair{2, 3}, {3, 4}, {5, 6}, {6, 2}, {4, 9}}) {
        const std::vector<double> expected = enumeratedOccupation(N, Q);
        for (int L = 0; L <= Q; ++L)
            EXPECT_NEAR(expectedOccupation(N, Q, L), expected[std::size_t(L)], 1e-12) << N << "," << Q << "," << L;
        EXPECT_EQ(expectedOccupation(N, Q, Q + 1), 0.0);
    }
}

TEST(OccupationTheory, LargeSystemsMatchTheBinomialFormulaAndHoldTheParticlesAndQuanta)
{
    for (const auto& [N, Q] : {std::pair{80, 40}, {20, 5}, {400, 400}, {400, 100}, {80, 80}}) {
        double particles = 0, quanta = 0;
        for (int L = 0; L <= Q; ++L) {
            const double n = expectedOccupation(N, Q, L);
            const double formula = N * std::exp(logChoose(Q - L + N - 2, N - 2) - logChoose(Q + N - 1, N - 1));
            EXPECT_NEAR(n, formula, 1e-9 * formula + 1e-290) << N << "," << Q << "," << L;
            particles += n;
            quanta += L * n;
        }
        EXPECT_NEAR(particles, N, 1e-9 * N);
        EXPECT_NEAR(quanta, Q, 1e-9 * Q);
    }
}

}  // namespace
