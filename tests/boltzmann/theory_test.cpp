/*
 * Checks expectedOccupation, the mean number of particles on a level when N particles share Q
 * quanta, against two independent results. For small rows every distribution of the quanta becomes
 * a state of a Markov chain, whose transition chances come from running the program's own transfer
 * code, and the chain's stationary distribution gives the occupation. For long rows, which have
 * far too many states for that, endWeightedOccupation is the reference, and the sums over all
 * levels must return N and Q.
 */
#include "boltzmann/theory.h"

#include "app/simulation/random_source.h"
#include "boltzmann/boltzmann.h"
#include "reference.h"
#include "stationary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

// The mean occupation of each level under the program's own transfer, made for every
// giver and direction from every distribution of the quanta, with the draws that choose
// them: each giver with chance 1 / particles, a direction, where one is drawn, with 1/2.
std::vector<double> occupationOfTheTransferChain(int particles, int quanta)
{
    std::vector<std::vector<std::int16_t>> states;
    std::vector<std::int16_t> e(std::size_t(particles), 0);
    // Gives particle j each possible share of what is left and recurses; the last particle takes
    // the whole rest. So every distribution is recorded once and holds exactly `quanta`: 3
    // particles with 4 quanta make 15 states.
    const std::function<void(int, int)> place = [&](int j, int left) {
        if (j == particles - 1) {
            e[std::size_t(j)] = std::int16_t(left);
            states.push_back(e);
            return;
        }
        for (int q = 0; q <= left; ++q) {
            e[std::size_t(j)] = std::int16_t(q);
            place(j + 1, left - q);
        }
    };
    place(0, quanta);
    std::map<std::vector<std::int16_t>, std::size_t> index;
    for (std::size_t i = 0; i < states.size(); ++i) index[states[i]] = i;

    std::vector<std::vector<double>> P(states.size(), std::vector<double>(states.size(), 0.0));
    for (std::size_t from = 0; from < states.size(); ++from)
        for (int i = 0; i < particles; ++i)
            for (int d = 0; d < 2; ++d) {
                // A new model for each case, as the transfer changes it; b is counted from e so
                // that the two agree beforehand.
                BoltzModel m;
                m.sizes.particles = std::int16_t(particles);
                for (int j = 0; j < particles; ++j) {
                    m.e[j] = states[from][std::size_t(j)];
                    ++m.b[m.e[j]];
                }
                RandomSource random;
                // The first value is i * 32768 / particles rounded up, the smallest draw r for
                // which r * particles / 32768 gives i: for 3 particles and i = 1 it is 10923. The
                // second is the first value of either half of the range.
                random.queue({(i * 32768 + particles - 1) / particles, d * 16384});
                const BoltzTransfer tr = chooseTransferBoltz(m, random);
                if (transferMovesBoltz(m, tr)) applyTransferBoltz(m, tr);
                const bool drewDirection = random.queued() == 0;
                const std::vector<std::int16_t> to(m.e, m.e + particles);
                // A transfer that moves nothing leads back to `from`, so its chance lands on the
                // diagonal and each row of P still sums to 1.
                P[from][index.at(to)] += (1.0 / particles) * (drewDirection ? 0.5 : 1.0);
                // Without a direction draw both values of d are the same case, which has already
                // received its full 1 / particles; a second pass would count it twice.
                if (!drewDirection) break;
            }
    const std::vector<double> pi = stationary(P);
    std::vector<double> n(std::size_t(quanta + 1), 0.0);
    // Each state adds its probability once per particle, at that particle's level, so the result
    // sums to `particles`.
    for (std::size_t s = 0; s < states.size(); ++s)
        for (std::int16_t level : states[s]) n[std::size_t(level)] += pi[s];
    return n;
}

TEST(OccupationTheory, SmallRowsMatchTheStationaryDistributionOfTheTransferRule)
{
    for (const auto& [N, Q] : {std::pair{3, 4}, {4, 3}, {5, 4}, {6, 2}, {2, 3}, {4, 6}}) {
        const std::vector<double> expected = occupationOfTheTransferChain(N, Q);
        for (int L = 0; L <= Q; ++L)
            EXPECT_NEAR(expectedOccupation(N, Q, L), expected[std::size_t(L)], 1e-12) << N << "," << Q << "," << L;
        EXPECT_EQ(expectedOccupation(N, Q, Q + 1), 0.0);
    }
}

TEST(OccupationTheory, LongRowsMatchTheEndWeightedCountAndHoldTheParticlesAndQuanta)
{
    for (const auto& [N, Q] : {std::pair{20, 5}, {20, 20}, {80, 40}, {80, 20}, {80, 80}, {400, 100}, {400, 400}}) {
        const std::vector<double> expected = endWeightedOccupation(N, Q);
        double particles = 0, quanta = 0;
        for (int L = 0; L <= Q; ++L) {
            const double n = expectedOccupation(N, Q, L);
            // The tolerance is relative, which holds thinly occupied levels to as many digits as
            // full ones.
            if (L <= 40) EXPECT_NEAR(n, expected[std::size_t(L)], 1e-10 * expected[std::size_t(L)]) << N << "," << Q << "," << L;
            particles += n;
            // A particle on level L holds L quanta, so this sum must come back to Q.
            quanta += L * n;
        }
        EXPECT_NEAR(particles, N, 1e-10 * N);
        EXPECT_NEAR(quanta, Q, 1e-10 * Q);
    }
    // 80 particles with 40 quanta: long runs give 53.172 +- 0.004 at level 0, counting
    // every distribution alike 53.109.
    EXPECT_NEAR(expectedOccupation(80, 40, 0), 53.175, 0.0005);
}

}  // namespace
