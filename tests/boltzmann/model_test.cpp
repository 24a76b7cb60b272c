/*
 * Drives a model of 80 particles through resets, single steps and whole runs, and compares the
 * levels e, the counts per level b and the sums btot with results worked out by hand. Where a
 * step's outcome must be known, the test queues the giver and direction draws first, and checks
 * the draws left or the state after the step. The time t is written directly to reach the steps at
 * which summing starts, a mean is taken or the run closes.
 */
#include "boltzmann/state.h"
#include "boltzmann/settings.h"
#include "boltz_fixture.h"

#include "app/simulation/random_source.h"

#include <numeric>
#include <string>

namespace {

class BoltzModel : public BoltzFixture {};

TEST_F(BoltzModel, ResetRaisesExactlyStartNumParticles)
{
    // With n = 20, 20 particles stand on level 1 and 60 on level 0, so startNum is also the total
    // number of quanta.
    for (int n : {20, 40, 80}) {
        boltzmannSettings().startNum = static_cast<std::int16_t>(n);
        reset();
        EXPECT_EQ(shownBoltz().b[0], 80 - n);
        EXPECT_EQ(shownBoltz().b[1], n);
        EXPECT_EQ(histogram()[1], n);
        EXPECT_EQ(histogram()[0], 80 - n);
        EXPECT_EQ(run().t, 0);
        EXPECT_TRUE(boltzState(run()).graphs.first);
        EXPECT_EQ(run().state, resetted);
    }
}

TEST_F(BoltzModel, ResetPlacesParticlesAtTheDrawnIndexesSkippingRepeats)
{
    boltzmannSettings().startNum = 20;
    // 21 draws for 20 particles, since the second 5 raises nobody.
    std::vector<int> draws;
    // Particle 5 twice: the repeat is drawn again, not counted.
    for (int j : {5, 5, 7, 79, 0, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        draws.push_back(giver(j));
    queueDrawsForTests(draws);
    reset();
    // Had the repeat been counted, one draw would be left over and particle 20, the last one
    // drawn, would still be on level 0.
    EXPECT_EQ(drawsLeftForTests(), 0u);
    for (int j : {0, 3, 4, 5, 6, 7, 8, 79, 20}) EXPECT_EQ(shownBoltz().e[j], 1) << j;
    for (int j : {1, 2, 21, 78}) EXPECT_EQ(shownBoltz().e[j], 0) << j;
}

// One step worked out by hand: the levels before it, the draws it must use up, and the levels and
// counts it must leave.
struct Transfer {
    const char* name;
    std::vector<std::pair<int, int>> before;  // particle, level; all others on level 0
    std::vector<int> draws;
    std::vector<std::pair<int, int>> after;
    std::array<int, 5> countsAfter;  // b[0..4]
};

TEST_F(BoltzModel, TransferTable)
{
    // In the same-level case three particles start on level 2. Particle 20 gives to 21, so 20
    // falls to 1 and 21 rises to 3: b[2] drops from 3 to 1, while b[1] and b[3] become 1. In the
    // swap case the counts end as they began.
    const Transfer table[] = {
        {"giver on level 0 draws a direction and moves nothing",
         {{9, 2}}, {giver(10), toLeft}, {{9, 2}}, {79, 0, 1, 0, 0}},
        {"left end gives to particle 1 without a direction draw",
         {{0, 1}}, {giver(0)}, {{1, 1}}, {79, 1, 0, 0, 0}},
        {"right end gives to particle 78 without a direction draw",
         {{79, 2}}, {giver(79)}, {{79, 1}, {78, 1}}, {78, 2, 0, 0, 0}},
        {"same level: two leave it, one lands on each side",
         {{20, 2}, {21, 2}, {30, 2}}, {giver(20), toRight}, {{20, 1}, {21, 3}, {30, 2}},
         {77, 1, 1, 1, 0}},
        {"giver one level above the receiver: the two swap",
         {{40, 3}, {39, 2}}, {giver(40), toLeft}, {{40, 2}, {39, 3}}, {78, 0, 1, 1, 0}},
        {"giver one level below the receiver",
         {{50, 1}, {51, 2}}, {giver(50), toRight}, {{51, 3}}, {79, 0, 0, 1, 0}},
        {"giver's new level is the receiver's old level",
         {{60, 1}, {61, 0}}, {giver(60), toRight}, {{61, 1}}, {79, 1, 0, 0, 0}},
    };
    for (const Transfer& c : table) {
        SCOPED_TRACE(c.name);
        setEnergies(c.before);

        std::vector<int> draws = c.draws;
        draws.push_back(12345);  // must stay queued
        queueDrawsForTests(draws);
        stepBoltz();
        // Exactly the sentinel remains: a needless direction draw at an end of the row would take
        // it too, and a direction draw left out would leave two.
        EXPECT_EQ(drawsLeftForTests(), 1u);
        randomDraw();  // drop the sentinel

        // Particles not listed in `after` are expected on level 0, such as giver 50, which hands
        // over its only quantum.
        std::array<int, 80> expected{};
        for (auto [j, L] : c.after) expected[j] = L;
        for (int j = 0; j < 80; ++j) EXPECT_EQ(shownBoltz().e[j], expected[j]) << "particle " << j;
        for (int L = 0; L < 5; ++L) EXPECT_EQ(shownBoltz().b[L], c.countsAfter[L]) << "level " << L;
    }
}

// The sum of e must stay n and the sum of b must stay 80 after every period, and b must agree with
// the histogram level by level.
TEST_F(BoltzModel, StepsKeepEnergyAndCountsUntilTheRunCloses)
{
    for (int n : {20, 40, 80}) {
        SCOPED_TRACE(n);
        boltzmannSettings().startNum = static_cast<std::int16_t>(n);
        reset();
        start();
        while (run().state == running) {
            period();
            int sumB = 0;
            // 100 levels are enough: with at most 80 quanta in all, no particle can rise above
            // level 80.
            for (int L = 0; L < 100; ++L) sumB += shownBoltz().b[L];
            ASSERT_EQ(std::accumulate(std::begin(shownBoltz().e), std::end(shownBoltz().e), 0), n) << "t " << run().t;
            ASSERT_EQ(sumB, 80);
            const auto h = histogram();
            for (int L = 0; L < 100; ++L) ASSERT_EQ(shownBoltz().b[L], h[L]) << "t " << run().t << " level " << L;
        }
        // 5001 steps, the last one at t = 5000; the loop then advances t once more.
        EXPECT_EQ(run().t, 5001);
        // Once closed, the run can be neither started nor stopped; only a reset leads on.
        EXPECT_EQ(run().state, closed);
        EXPECT_FALSE(run().menuP->isItemEnabled(idStart));
        EXPECT_FALSE(run().menuP->isItemEnabled(idStop));
        EXPECT_TRUE(run().menuP->isItemEnabled(idReset));
    }
}

TEST_F(BoltzModel, CountsAccumulateOnlyAfterStep500)
{
    // A giver on level 0 changes nothing, so the sums are plain multiples of the counts.
    setEnergies({{30, 3}});
    // Step 500 itself still belongs to the part left out of the sums; 501 is the first that
    // counts.
    for (std::int32_t at : {0, 499, 500}) {
        run().t = at;
        queueDrawsForTests({giver(10), toLeft});
        stepBoltz();
        for (int L = 0; L <= 10; ++L) EXPECT_EQ(shownBoltz().btot[L], 0) << "t " << at;
    }
    run().t = 501;
    queueDrawsForTests({giver(10), toLeft});
    stepBoltz();
    EXPECT_EQ(shownBoltz().btot[0], 79);
    EXPECT_EQ(shownBoltz().btot[3], 1);

    run().t = 502;
    queueDrawsForTests({giver(30), toRight});  // 30 hands a quantum to 31
    stepBoltz();
    // The counts are added after the transfer: 30 has dropped to level 2 and 31 has risen to 1, so
    // this step adds 78, 1 and 1, and btot[3] keeps its 1 from step 501.
    EXPECT_EQ(shownBoltz().btot[0], 79 + 78);
    EXPECT_EQ(shownBoltz().btot[1], 1);
    EXPECT_EQ(shownBoltz().btot[2], 1);
    EXPECT_EQ(shownBoltz().btot[3], 1);
}

TEST_F(BoltzModel, LevelsAboveTenAreCountedButNotAccumulated)
{
    setEnergies({{10, 11}});
    run().t = 600;
    queueDrawsForTests({giver(3), toLeft});
    stepBoltz();
    EXPECT_EQ(shownBoltz().b[11], 1);
    // The 80 particles add only 79 to the sums, because the one on level 11 lies above the last
    // level summed.
    EXPECT_EQ(shownBoltz().btot[0], 79);
    for (int L = 1; L <= 10; ++L) EXPECT_EQ(shownBoltz().btot[L], 0);
}

TEST_F(BoltzModel, TheMeanIsTakenEveryHundredStepsAfter500)
{
    // At t = 600 the sums cover 600 - 500 = 100 steps. The quotients are cut, not rounded: 6499
    // gives 64, 399 gives 3 and 99 gives 0.
    const std::int32_t sums[11] = {6499, 2050, 801, 399, 150, 99, 1, 0, 0, 0, 0};
    for (int L = 0; L <= 10; ++L) shownBoltz().btot[L] = sums[L];
    run().t = 600;
    drawMeanBoltz();
    const std::int16_t expected[11] = {64, 20, 8, 3, 1, 0, 0, 0, 0, 0, 0};
    for (int L = 0; L <= 10; ++L) {
        EXPECT_EQ(boltzState(run()).graphs.bMean[L], expected[L]) << L;
        EXPECT_EQ(boltzState(run()).graphs.bMeanold[L], expected[L]) << L;
    }
    EXPECT_FALSE(boltzState(run()).graphs.first);

    // No mean is due at 650, between two hundreds, at 500, where no step has been summed yet, or
    // at 400. The marker -7 cannot come from these sums, so finding it again shows that nothing
    // was written.
    for (std::int32_t at : {650, 500, 400}) {
        for (auto& m : boltzState(run()).graphs.bMean) m = -7;
        run().t = at;
        drawMeanBoltz();
        for (int L = 0; L <= 10; ++L) EXPECT_EQ(boltzState(run()).graphs.bMean[L], -7) << "t " << at;
    }

    // Twice the sums over twice the steps give the same means; a fixed divisor of 100 would give
    // 129 at level 0.
    for (int L = 0; L <= 10; ++L) shownBoltz().btot[L] = sums[L] * 2;
    run().t = 700;
    drawMeanBoltz();
    EXPECT_EQ(boltzState(run()).graphs.bMean[0], 64);  // 12998 / 200
    EXPECT_EQ(boltzState(run()).graphs.bMean[6], 0);   // 2 / 200
}

TEST_F(BoltzModel, ResetClearsTheSumsAndTheDrawnMeans)
{
    // Sums of 1000 to 1010 over 100 steps give a mean of 10 on every level, so there is something
    // for the reset to clear.
    for (int L = 0; L <= 10; ++L) shownBoltz().btot[L] = 1000 + L;
    run().t = 600;
    drawMeanBoltz();
    reset();
    for (int L = 0; L <= 10; ++L) {
        EXPECT_EQ(shownBoltz().btot[L], 0);
        EXPECT_EQ(boltzState(run()).graphs.bMeanold[L], 0);
    }
    EXPECT_TRUE(boltzState(run()).graphs.first);
}

TEST_F(BoltzModel, TheLastStepStillMovesAQuantumAndAccumulates)
{
    setEnergies({{40, 1}});
    start();
    // The limit is inclusive: a period that begins at t = 5000 still makes its step and adds to
    // the sums, and only then does the run close with t at 5001.
    run().t = maxTimeB();
    queueDrawsForTests({giver(40), toRight});
    period();
    EXPECT_EQ(shownBoltz().e[41], 1);
    EXPECT_EQ(shownBoltz().btot[1], 1);
    EXPECT_EQ(shownBoltz().btot[0], 79);
    EXPECT_EQ(run().state, closed);
    EXPECT_EQ(run().t, 5001);
}

}  // namespace
