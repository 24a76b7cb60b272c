#include "app/simulation/random_source.h"
#include "display_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Cell i's circle spans x = (i + 1) * 12 .. (i + 2) * 12 and y = 90 .. 102.
int centreX(int i) { return (i + 1) * 12 + 6; }
constexpr int centreY = 96;

struct Point {
    int x, y;
    std::uint32_t colour;
};

class SystemViewTest : public EntropyDisplayTest {
protected:
    std::uint32_t at(int x, int y) const { return run().pS->canvas().pixel(x, y); }

    // Paints each cell's centre pixel magenta, so that a redrawn cell shows.
    void markCentres()
    {
        CPCanvas& c = run().pS->canvas();
        c.penColor(CPColor::toRGB(cpcolor::lightMagenta));
        for (int i = 0; i < 80; ++i) c._rectangle(centreX(i), centreY, centreX(i), centreY);
        c.penColor(CPColor::toRGB(cpcolor::black));
    }

    // One period whose first attempts are the given (cell, direction) pairs; the rest
    // pick the empty cell 50.
    void period(const std::vector<std::pair<int, int>>& hops)
    {
        std::vector<int> draws;
        for (auto [i, d] : hops) {
            draws.push_back((i * 32768 + 79) / 80);
            draws.push_back(d * 16384);
        }
        for (std::size_t n = hops.size(); n < 100; ++n) {
            draws.push_back((50 * 32768 + 79) / 80);
            draws.push_back(0);
        }
        queueDrawsForTests(draws);
        stepKelvo(kelvoStepNum());
        if (run().t >= maxTimeE()) endRun();
        ASSERT_EQ(drawsLeftForTests(), 0u);
        showValuesKelvo();
    }
};

TEST_F(SystemViewTest, ResetShowsSystem1FullOnColouredBars)
{
    const Point expected[] = {
        {centreX(0), centreY, yellow},  {centreX(19), centreY, yellow},
        {centreX(20), centreY, black},  {centreX(79), centreY, black},
        {12, centreY, black},           {24, centreY, black},  // left and right ends of cell 0
        {5, 5, lightRed},               {5, 180, lightRed},    {251, 150, lightRed},
        {252, 150, black},  // the border column ends with the outline of the second bar
        {253, 150, lightGreen},         {600, 150, lightGreen}, {980, 180, lightGreen},
        {0, 150, black},                {500, 0, black},
    };
    for (const Point& p : expected) EXPECT_EQ(at(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(SystemViewTest, TitlesStartAtATenthAndSixTenthsOfTheWidth)
{
    // Leftmost pixel of each title in the band above the cells: at 98 and 590.
    auto firstMark = [&](int from, int to, std::uint32_t bar) {
        for (int x = from; x < to; ++x)
            for (int y = 5; y < 85; ++y)
                if (at(x, y) != bar) return x;
        return -1;
    };
    const int title1 = firstMark(1, 252, lightRed);
    const int title2 = firstMark(253, 984, lightGreen);
    EXPECT_GE(title1, 98);
    EXPECT_LE(title1, 101);
    EXPECT_GE(title2, 590);
    EXPECT_LE(title2, 593);
}

TEST_F(SystemViewTest, PeriodRedrawsExactlyTheCellsThatChanged)
{
    markCentres();
    period({{19, 1}, {18, 1}});  // 19 -> 20, then 18 -> 19: cell 19 is full again
    ASSERT_EQ(shownKelvo().hot2, 1);
    for (int i = 0; i < 80; ++i) {
        const std::uint32_t expected = i == 18 ? black : i == 20 ? yellow : magenta;
        EXPECT_EQ(at(centreX(i), centreY), expected) << "cell " << i;
    }
}

TEST_F(SystemViewTest, PeriodWithoutNetChangeRedrawsNothing)
{
    markCentres();
    period({{19, 1}, {20, 0}});
    ASSERT_EQ(shownKelvo().hot2, 0);
    for (int i = 0; i < 80; ++i) EXPECT_EQ(at(centreX(i), centreY), magenta) << "cell " << i;
}

TEST_F(SystemViewTest, NoColorDrawsWhiteBarsAndCells)
{
    ASSERT_TRUE(run().menuP->choose(idNoColor));
    ASSERT_TRUE(run().noColor);
    const Point expected[] = {
        {centreX(0), centreY, white}, {centreX(19), centreY, white}, {centreX(20), centreY, black},
        {12, centreY, black},         {5, 5, white},                 {600, 150, white},
        {252, 150, black},
    };
    for (const Point& p : expected) EXPECT_EQ(at(p.x, p.y), p.colour) << p.x << "," << p.y;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 984; ++x) ASSERT_TRUE(isGrey(at(x, y))) << x << "," << y;

    ASSERT_TRUE(run().menuP->choose(idNoColor));  // and back to colour
    EXPECT_EQ(at(5, 5), lightRed);
    EXPECT_EQ(at(centreX(0), centreY), yellow);
}

}  // namespace
