/*
 * Checks the System window pixel by pixel, in the row display (particle j in cell j + 1) and in
 * the level display (the discs of a level packed from cell 1). Most tests set the energies, draw
 * the window once, queue the random draws that select one transfer, step the model, and then
 * compare the updated picture with a full redraw. The model, the settings and the window are
 * shared program state, so the picture must match the model before a step is taken.
 */
#include "boltzmann/state.h"
#include "boltzmann/settings.h"
#include "boltz_fixture.h"

#include "app/simulation/random_source.h"

#include <string>

// The System window is 984 x 192 pixels: cells of 12 pixels, discs 13 x 13 pixels
// (half 6), the line of level L in row 192 - 16 (L + 1): level 0 in row 176, level 1 in
// 160, level 10 in 16.

namespace {

int lineRow(int L) { return 192 - 16 * (L + 1); }
int cellCentre(int cell) { return cell * 12 + 6; }

class BoltzLevelView : public BoltzFixture {
protected:
    std::uint32_t px(int x, int yy) { return run().pS->canvas().pixel(x, yy); }

    // A disc is there when the pixels three rows above and below its centre are black.
    bool discAt(int cell, int L)
    {
        // The row of the centre itself is no use, since the level line is black there with or
        // without a disc. A disc drawn or erased by half fails both this and emptyAt.
        return px(cellCentre(cell), lineRow(L) - 3) == blackPx &&
               px(cellCentre(cell), lineRow(L) + 3) == blackPx;
    }
    bool emptyAt(int cell, int L)
    {
        return px(cellCentre(cell), lineRow(L) - 3) == whitePx &&
               px(cellCentre(cell), lineRow(L) + 3) == whitePx;
    }

    // What the window shows after a step must be what a full redraw shows.
    void expectSameAsFullRedraw()
    {
        // The pixels must be copied before the redraw, which paints over the same canvas.
        // Afterwards the window holds the fresh picture, so a difference does not carry over into
        // the next check.
        const auto incremental = pixelsOf(run().pS);
        drawSystemBoltz();
        const auto full = pixelsOf(run().pS);
        int differing = 0;
        int firstAt = -1;
        for (std::size_t n = 0; n < full.size(); ++n)
            if (full[n] != incremental[n]) {
                if (firstAt < 0) firstAt = int(n);
                ++differing;
            }
        // The index runs row by row: 3000 is column 48 of row 3, as 3 * 984 = 2952.
        EXPECT_EQ(differing, 0) << "first at (" << firstAt % 984 << ", " << firstAt / 984 << ")";
    }
};

TEST_F(BoltzLevelView, RowDisplayAfterAReset)
{
    EXPECT_FALSE(boltzmannSettings().showLevel);
    for (int j = 0; j < 80; ++j) {
        EXPECT_TRUE(discAt(j + 1, shownBoltz().e[j])) << j;
        // 1 - e[j] is the other of levels 0 and 1, which works because a reset here leaves each
        // particle on one of these two.
        EXPECT_TRUE(emptyAt(j + 1, 1 - shownBoltz().e[j])) << j;
    }
    EXPECT_TRUE(emptyAt(0, 0));
    EXPECT_TRUE(emptyAt(81, 1));
    for (int L = 0; L <= 10; ++L) {
        EXPECT_EQ(px(3, lineRow(L)), blackPx) << L;    // cell 0 holds only the line
        EXPECT_EQ(px(983, lineRow(L)), blackPx) << L;  // the lines span the width
        EXPECT_EQ(px(3, lineRow(L) - 3), whitePx) << L;
    }
}

TEST_F(BoltzLevelView, LevelDisplayAfterAReset)
{
    run().menuP->choose(idLevel);
    EXPECT_TRUE(boltzmannSettings().showLevel);
    EXPECT_TRUE(run().menuP->isItemChecked(idLevel));
    // Half of the 80 particles are on each of the two levels, so both are filled from cell 1 to 40
    // and cell 41 is the first empty one.
    for (int cell = 1; cell <= 40; ++cell) {
        EXPECT_TRUE(discAt(cell, 0)) << cell;
        EXPECT_TRUE(discAt(cell, 1)) << cell;
    }
    for (int L : {0, 1}) {
        EXPECT_TRUE(emptyAt(41, L));
        EXPECT_TRUE(emptyAt(0, L));
    }
    for (int L = 2; L <= 10; ++L)
        for (int cell = 0; cell <= 81; ++cell) ASSERT_TRUE(emptyAt(cell, L)) << L << " " << cell;
    run().menuP->choose(idLevel);  // and back, without a new initial state
    EXPECT_FALSE(boltzmannSettings().showLevel);
    for (int j = 0; j < 80; ++j) EXPECT_TRUE(discAt(j + 1, shownBoltz().e[j])) << j;
}

// A direction queued for an end particle would stay in the queue and be taken by a later draw.
constexpr int noDirection = -1;  // the ends of the row draw no direction

struct ViewCase {
    const char* name;
    std::vector<std::pair<int, int>> levels;  // particle, level; others on level 0
    int i;
    int direction;
};

TEST_F(BoltzLevelView, TransfersLeaveWhatAFullRedrawShows)
{
    // In "swap" particle 40 falls from 3 to 2 while 39 climbs from 2 to 3; in "both arrive on one
    // level" 50 falls from 3 and 51 climbs from 1, both to 2. The giver i must be on level 1 or
    // higher.
    const ViewCase cases[] = {
        {"same level", {{19, 2}, {20, 2}, {21, 2}, {22, 2}, {30, 2}}, 20, toRight},
        {"swap", {{38, 3}, {39, 2}, {40, 3}, {41, 3}}, 40, toLeft},
        {"both arrive on one level", {{50, 3}, {51, 1}, {52, 2}, {60, 2}, {5, 1}}, 50, toRight},
        {"giver at the left end", {{0, 1}, {1, 1}, {2, 1}}, 0, noDirection},
        {"receiver on the last cell of its level", {{77, 1}, {78, 4}, {79, 1}}, 79, noDirection},
        {"the bottom level fills up", {{10, 1}}, 10, toRight},
    };
    for (bool byLevel : {true, false}) {
        for (const ViewCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byLevel ? ", level display" : ", row display"));
            boltzmannSettings().showLevel = byLevel;
            setEnergies(c.levels);
            // setEnergies changes only the model and its counts, so the window has to be drawn
            // before the step, which updates the picture already there.
            drawSystemBoltz();
            const std::int16_t giverBefore = shownBoltz().e[c.i];
            // Draws are queued in the order the step uses them: first the giver, then the
            // direction.
            queueDrawsForTests({giver(c.i)});
            if (c.direction != noDirection) queueDrawsForTests({c.direction});
            stepBoltz();
            if (run().t >= maxTimeB()) endRun();
            // Makes sure the intended particle gave; if nothing had moved, the comparison below
            // would prove nothing.
            ASSERT_EQ(shownBoltz().e[c.i], giverBefore - 1);
            expectSameAsFullRedraw();
        }
    }
}

TEST_F(BoltzLevelView, ALevelAboveTenIsNotShown)
{
    for (bool byLevel : {false, true}) {
        SCOPED_TRACE(byLevel ? "level display" : "row display");
        boltzmannSettings().showLevel = byLevel;
        setEnergies({{30, 3}, {31, 10}, {32, 10}, {33, 5}});
        drawSystemBoltz();
        const int cell = byLevel ? 2 : 32;  // where particle 31 is shown on level 10

        queueDrawsForTests({giver(32), toLeft});  // 32 gives to 31: 31 climbs to 11
        stepBoltz();
        if (run().t >= maxTimeB()) endRun();
        EXPECT_EQ(shownBoltz().e[31], 11);
        EXPECT_TRUE(discAt(byLevel ? 1 : 33, 9));
        EXPECT_TRUE(emptyAt(cell, 10));
        EXPECT_TRUE(emptyAt(1, 10));
        // Level 11 would have its line in row 0. A disc on level 10 is centred on row 16 and
        // reaches up to row 10, so rows 0 to 9 must stay white.
        for (int x = 0; x < 984; ++x)
            for (int r = 0; r <= 9; ++r) ASSERT_EQ(px(x, r), whitePx) << x << ", " << r;
        expectSameAsFullRedraw();

        // 31 falls from 11 to 10 and 32 climbs from 9 to 10, so a disc that was out of sight has
        // to be drawn again.
        queueDrawsForTests({giver(31), toRight});  // and falls back to 10, 32 to 10 as well
        stepBoltz();
        if (run().t >= maxTimeB()) endRun();
        EXPECT_EQ(shownBoltz().e[31], 10);
        EXPECT_EQ(shownBoltz().e[32], 10);
        EXPECT_TRUE(discAt(byLevel ? 1 : 32, 10));
        EXPECT_TRUE(discAt(byLevel ? 2 : 33, 10));
        expectSameAsFullRedraw();
    }
}

TEST_F(BoltzLevelView, ARunKeepsTheViewInStepWithTheModel)
{
    for (bool byLevel : {false, true}) {
        SCOPED_TRACE(byLevel ? "level display" : "row display");
        boltzmannSettings().showLevel = byLevel;
        // Set before reset(), which builds the initial state from it; the reset also gives the
        // second display a new run of its own.
        boltzmannSettings().startNum = 80;
        reset();
        start();
        for (int n = 0; n < 1500; ++n) period();
        expectSameAsFullRedraw();
    }
}

}  // namespace
