#include "boltzmann/sizes.h"
#include "entropy/sizes.h"

#include <gtest/gtest.h>

namespace {

// The sizes of both simulations side by side: the cells and quanta of the entropy
// simulation, the particles of the Boltzmann simulation, a run length, a mean's start.
struct Sizes {
    EntropySizes e;
    BoltzmannSizes b;
    Sizes(int cells1 = 20, int cells2 = 60, int quanta = 20, int particles = 80)
        : e{std::int16_t(cells1), std::int16_t(cells2), std::int16_t(quanta)}, b{std::int16_t(particles)}
    {
    }
};

TEST(Sizes, DefaultsKeepTheTimesOfTheProgram)
{
    const EntropySizes e;
    const BoltzmannSizes b;
    EXPECT_EQ(kelvoStepsPerPeriod(e), 100);
    EXPECT_EQ(kelvoTimeLimit(e), 200000);
    EXPECT_EQ(boltzStepsPerPeriod(b), 1);
    EXPECT_EQ(boltzTimeLimit(b), 5000);
    EXPECT_EQ(boltzMeanStart(b), 500);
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
        SCOPED_TRACE(testing::Message() << r.s.e.cells1 << "+" << r.s.e.cells2 << ", " << r.s.b.particles);
        EXPECT_EQ(kelvoStepsPerPeriod(r.s.e), r.kelvoSteps);
        EXPECT_EQ(kelvoTimeLimit(r.s.e), r.kelvoLimit);
        EXPECT_EQ(kelvoTimeLimit(r.s.e) % kelvoStepsPerPeriod(r.s.e), 0);
        EXPECT_EQ(boltzStepsPerPeriod(r.s.b), r.boltzSteps);
        EXPECT_EQ(boltzTimeLimit(r.s.b), r.boltzLimit);
        EXPECT_EQ(boltzTimeLimit(r.s.b) % boltzStepsPerPeriod(r.s.b), 0);
        EXPECT_EQ(boltzMeanStart(r.s.b), r.meanStart);
        EXPECT_GE(kelvoTimeLimit(r.s.e), 6 * kelvoSpreadingTime(r.s.e) - kelvoStepsPerPeriod(r.s.e));
        EXPECT_LE(kelvoTimeLimit(r.s.e) / kelvoStepsPerPeriod(r.s.e), 6001);
        EXPECT_LE(boltzTimeLimit(r.s.b) / boltzStepsPerPeriod(r.s.b), 6500);
    }
}

TEST(Sizes, AChosenRunLengthAndMeanStartKeepThePeriodsOfTheSizes)
{
    EntropySizes e;
    e.steps = 1049;
    BoltzmannSizes b;
    b.steps = 1049;
    b.meanStart = 100;
    EXPECT_EQ(kelvoStepsPerPeriod(e), 100);
    EXPECT_EQ(kelvoTimeLimit(e), 1000);  // whole periods
    EXPECT_EQ(boltzTimeLimit(b), 1049);
    EXPECT_EQ(boltzMeanStart(b), 100);
    Sizes large{200, 200, 200, 400};
    large.e.steps = 100;
    EXPECT_EQ(kelvoStepsPerPeriod(large.e), 12969);
    EXPECT_EQ(kelvoTimeLimit(large.e), 12969);  // at least one period
    EXPECT_EQ(boltzMeanStart(large.b), 103752892);
    EXPECT_EQ(clampedSizes(EntropySizes{2, 2, 1, 0}), (EntropySizes{2, 2, 1, 1}));
    EXPECT_EQ(clampedSizes(BoltzmannSizes{20, 0, -5}), (BoltzmannSizes{20, 1, 0}));
}

TEST(Sizes, ClampingKeepsEveryValueInItsRange)
{
    EXPECT_EQ(clampedSizes(EntropySizes{10, 60, 20}), (EntropySizes{10, 60, 10}));  // quanta fill at most system 1
    EXPECT_EQ(clampedSizes(EntropySizes{1, 500, 0}), (EntropySizes{2, 200, 1}));
    EXPECT_EQ(clampedSizes(BoltzmannSizes{1000}).particles, 400);
    EXPECT_EQ(minExcitation(21), 6);  // a quarter, rounded up
    EXPECT_EQ(clampedExcitation(40, 400), 100);
    EXPECT_EQ(clampedExcitation(40, 20), 20);
    EXPECT_EQ(clampedExcitation(40, 80), 40);
}

}  // namespace
