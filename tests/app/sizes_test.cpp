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

TEST(Sizes, OtherSizesRunUntilTheyHaveSettledInWholePeriods)
{
    struct Row {
        Sizes s;
        int kelvoSteps;
        std::int32_t kelvoLimit;
        int boltzSteps;
        std::int32_t boltzLimit, meanStart;
    };
    const Row rows[] = {
        // 400 cells: six spreading times of 2 400^3 / pi^2 in 6000 periods; 400 particles:
        // the mean from two mixing times of 8 400^3 / pi^2 on, over one more.
        {{200, 200, 200, 400}, 12969, 77814000, 25938, 155628000, 103752892},
        // 80 cells but not the default sizes; 160 particles.
        {{20, 60, 19, 160}, 104, 622544, 1660, 9960000, 6640185},
        {{40, 40, 20, 160}, 104, 622544, 1660, 9960000, 6640185},
        // 4 cells: the time of the square rule, 500 steps of 5 attempts; 20 particles.
        {{2, 2, 1, 20}, 5, 500, 3, 19455, 12969},
        // 41 cells: 51 attempts a period (as many per cell as with 80), 1643 periods.
        {{20, 21, 5, 100}, 51, 83793, 405, 2431620, 1621139},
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
        EXPECT_GE(kelvoTimeLimit(r.s), 6 * kelvoSpreadingTime(r.s) - kelvoStepsPerPeriod(r.s));
        EXPECT_LE(kelvoTimeLimit(r.s) / kelvoStepsPerPeriod(r.s), 6001);
        EXPECT_LE(boltzTimeLimit(r.s) / boltzStepsPerPeriod(r.s), 6500);
    }
}

TEST(Sizes, AChosenRunLengthAndMeanStartKeepThePeriodsOfTheSizes)
{
    Sizes s;
    s.steps = 1049;
    s.meanStart = 100;
    EXPECT_EQ(kelvoStepsPerPeriod(s), 100);
    EXPECT_EQ(kelvoTimeLimit(s), 1000);  // whole periods
    EXPECT_EQ(boltzTimeLimit(s), 1049);
    EXPECT_EQ(boltzMeanStart(s), 100);
    Sizes large{200, 200, 200, 400};
    large.steps = 100;
    EXPECT_EQ(kelvoStepsPerPeriod(large), 12969);
    EXPECT_EQ(kelvoTimeLimit(large), 12969);  // at least one period
    EXPECT_EQ(boltzMeanStart(large), 103752892);
    EXPECT_EQ(clampedSizes({2, 2, 1, 20, 0, -5}), (Sizes{2, 2, 1, 20, 1, 0}));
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
