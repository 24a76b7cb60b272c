#include "app/simulation/sizes.h"

#include <gtest/gtest.h>

namespace {

TEST(Sizes, DefaultsKeepTheTimesOfTheProgram)
{
    const Sizes s;
    EXPECT_EQ(kelvoStepsPerPeriod(s), 100);
    EXPECT_EQ(kelvoTimeLimit(s), 200000);
    EXPECT_EQ(boltzStepsPerPeriod(s), 1);
    EXPECT_EQ(boltzTimeLimit(s), 5000);
    EXPECT_EQ(boltzMeanStart(s), 500);
    EXPECT_EQ(minExcitation(80), 20);
    EXPECT_EQ(maxExcitation(80), 80);
}

TEST(Sizes, TimeFollowsTheSizeAndEndsOnAWholePeriod)
{
    struct Row {
        Sizes s;
        int kelvoSteps;
        std::int32_t kelvoLimit;
        int boltzSteps;
        std::int32_t boltzLimit, meanStart;
    };
    const Row rows[] = {
        // 400 cells: 500 attempts a period, 25 times the time, 5 times the periods.
        {{200, 200, 200, 400}, 500, 5000000, 5, 125000, 12500},
        {{40, 40, 20, 160}, 100, 200000, 2, 20000, 2000},
        // 4 cells: 5 attempts, 500 steps, 100 periods; 20 particles: at least one transfer.
        {{2, 2, 1, 20}, 5, 500, 1, 313, 31},
        // 41 cells: 51 attempts a period, 52531 rounded to 1030 periods of them.
        {{20, 21, 5, 100}, 51, 52530, 1, 7813, 781},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.s.cells1 << "+" << r.s.cells2 << ", " << r.s.particles);
        EXPECT_EQ(kelvoStepsPerPeriod(r.s), r.kelvoSteps);
        EXPECT_EQ(kelvoTimeLimit(r.s), r.kelvoLimit);
        EXPECT_EQ(kelvoTimeLimit(r.s) % kelvoStepsPerPeriod(r.s), 0);
        EXPECT_EQ(boltzStepsPerPeriod(r.s), r.boltzSteps);
        EXPECT_EQ(boltzTimeLimit(r.s), r.boltzLimit);
        EXPECT_EQ(boltzTimeLimit(r.s) % boltzStepsPerPeriod(r.s), 0);
        EXPECT_EQ(boltzMeanStart(r.s), r.meanStart);
    }
}

TEST(Sizes, ClampingKeepsEveryValueInItsRange)
{
    EXPECT_EQ(clampedSizes({10, 60, 20, 80}), (Sizes{10, 60, 10, 80}));  // quanta fill at most system 1
    EXPECT_EQ(clampedSizes({1, 500, 0, 1000}), (Sizes{2, 200, 1, 400}));
    EXPECT_EQ(minExcitation(21), 6);  // a quarter, rounded up
    EXPECT_EQ(clampedExcitation(40, 400), 100);
    EXPECT_EQ(clampedExcitation(40, 20), 20);
    EXPECT_EQ(clampedExcitation(40, 80), 40);
}

}  // namespace
