/*
 * Runs gmain from start to teardown while a scripted user picks menu items, waits for run states
 * and closes the frame. The script is built before gmain starts and its steps run inside the loop,
 * so they look up windows and menus only when their turn comes. What exists only during the run is
 * captured in steps, hooks or observers; after gmain returns, the tests check the final state and
 * that the window and menu pointers are null.
 */
#include "app/run_loop.h"
#include "entropy/state.h"
#include "program_fixture.h"
#include "scripted_user.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The whole program through gmain's real loop, with periods of zero length.
class RunLoopTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        CPWindow::setScreenSize(1024, 768);
        resetRun();
        cpclock::setFastForTests(true);
    }

    // The menu pointer is taken by reference because the script is built before gmain runs; the
    // step reads it when its turn comes. An item that can't be chosen is reported as a failure,
    // yet the step returns true so that the script goes on.
    static ScriptedUser::Step choose(CPMenu*& menu, int id)
    {
        return [&menu, id] {
            EXPECT_TRUE(menu->choose(id)) << "item " << id << " could not be chosen";
            return true;
        };
    }
    // Seeding is a step of its own, so it takes effect inside gmain, and the tests put it before
    // the choice of simulation to make the run's draws repeatable.
    static ScriptedUser::Step seed(unsigned s)
    {
        return [s] { seedRandom(s); return true; };
    }
    // Returns false until the state is reached, which holds back the steps after it.
    static ScriptedUser::Step waitFor(RunState s)
    {
        return [s] { return run().state == s; };
    }
    static void closeFrame()
    {
        // The frame pointer is null once the program is torn down.
        if (run().pF) run().pF->closeByUser();
    }

    static void expectTornDown()
    {
        EXPECT_EQ(run().pF, nullptr);
        EXPECT_EQ(run().pG, nullptr);
        EXPECT_EQ(run().pT, nullptr);
        EXPECT_EQ(run().pS, nullptr);
        EXPECT_EQ(run().sMenuP, nullptr);
        EXPECT_EQ(run().menuP, nullptr);
        EXPECT_EQ(run().menuP, nullptr);
    }
};

TEST_F(RunLoopTest, ClosingTheFrameInTheSelectionPhaseStartsNoSimulation)
{
    ScriptedUser user({[] { run().pF->closeByUser(); return true; }}, nullptr);
    gmain();
    EXPECT_EQ(run().state, aborting);
    EXPECT_FALSE((run().simulation == &entropySimulation()));
    EXPECT_FALSE((run().simulation == &boltzmannSimulation()));
    expectTornDown();
}

TEST_F(RunLoopTest, OnlyTheFirstSimulationChosenRunsAndExitStillEnds)
{
    ScriptedUser user({[] {
                           // Both choices fall within one step, so the loop gets no turn between
                           // them and the second meets a choice already made.
                           run().sMenuP->choose(idSelKelvo);
                           run().sMenuP->choose(idSelBoltz);
                           return true;
                       },
                       waitFor(resetted), choose(run().menuP, idExit)},
                      closeFrame);
    gmain();
    EXPECT_TRUE((run().simulation == &entropySimulation()));
    EXPECT_FALSE((run().simulation == &boltzmannSimulation()));
    EXPECT_EQ(run().state, aborting);
    expectTornDown();
}

TEST_F(RunLoopTest, ExitDuringARunTakesEffectAfterThatPeriod)
{
    ScriptedUser user({choose(run().sMenuP, idSelKelvo), choose(run().menuP, idStart), choose(run().menuP, idExit)}, closeFrame);
    gmain();
    // Start ran in an idle turn; Exit in the wait at the end of the first period.
    EXPECT_EQ(run().t, 100);
    EXPECT_EQ(run().state, aborting);
    expectTornDown();
}

TEST_F(RunLoopTest, ARunEndsClosedAfter2000PeriodsAndResetStartsAgain)
{
    // Each flag starts at the opposite of what is expected, so the test also fails if the step
    // that sets them is never reached. They are read in that step because menuP is null after
    // gmain.
    bool startAtEnd = true, stopAtEnd = true, resetAtEnd = false;
    ScriptedUser user({choose(run().sMenuP, idSelKelvo), choose(run().menuP, idStart), waitFor(closed),
                       [&] {
                           // 2000 periods of 100 steps each.
                           EXPECT_EQ(run().t, 200000);
                           startAtEnd = run().menuP->isItemEnabled(idStart);
                           stopAtEnd = run().menuP->isItemEnabled(idStop);
                           resetAtEnd = run().menuP->isItemEnabled(idReset);
                           return true;
                       },
                       choose(run().menuP, idReset),
                       [] {
                           EXPECT_EQ(run().state, resetted);
                           EXPECT_EQ(run().t, 0);
                           return true;
                       },
                       choose(run().menuP, idExit)},
                      closeFrame);
    gmain();
    EXPECT_FALSE(startAtEnd);
    EXPECT_FALSE(stopAtEnd);
    EXPECT_TRUE(resetAtEnd);
    expectTornDown();
}

struct PeriodEnd {
    std::int32_t t;
    std::int16_t hot2;
};

// What the equilibrium test must do, from the value of hot2 at the end of each period.
std::vector<std::int32_t> expectedNotices(const std::vector<PeriodEnd>& periods)
{
    std::vector<std::int32_t> notices;
    int countdown = 0;
    for (const PeriodEnd& p : periods) {
        // The countdown uses up whole periods without looking at hot2. After a notice at t = 5000
        // the periods ending at 5100 to 15000 are skipped, and 15100 is the first that can bring
        // another.
        if (countdown != 0)
            --countdown;
        else if (p.hot2 == 15) {
            notices.push_back(p.t);
            countdown = 100;
        }
    }
    return notices;
}

TEST_F(RunLoopTest, EquilibriumNoticeFollowsTheSplitAndPausesTheTestFor100Periods)
{
    std::vector<PeriodEnd> periods;
    std::vector<std::int32_t> notices;
    RunState stateDuringNotice = running;
    // The hook stands in for the user at the dialog: it notes the time and state while the notice
    // is up, then presses a button so the run can go on.
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        EXPECT_EQ(d.resourceName(), "EQUILBOX");
        notices.push_back(run().t);
        stateDuringNotice = run().state;
        d.pressButton(1);
    });
    // The second idSelKelvo goes to the main menu, not the selection menu, and turns the notice
    // option on.
    ScriptedUser user({seed(11), choose(run().sMenuP, idSelKelvo), choose(run().menuP, idSelKelvo), choose(run().menuP, idStart),
                       waitFor(closed), choose(run().menuP, idExit)},
                      closeFrame);
    // The observer may be called several times in one wait; comparing t with the last entry keeps
    // one record per period.
    user.observe([&] {
        // Inside the wait of a running period, after its displays.
        if (run().state == running && (periods.empty() || periods.back().t != run().t)) periods.push_back({run().t, shownKelvo().hot2});
    });
    gmain();
    // The last period ends closed and makes no test.
    ASSERT_EQ(periods.size(), 1999u);
    const auto expected = expectedNotices(periods);
    // Without this, a seed that never reaches the split would let two empty lists pass as equal.
    ASSERT_FALSE(expected.empty()) << "this seed never reaches the split";
    EXPECT_EQ(notices, expected);
    EXPECT_EQ(stateDuringNotice, stopped);
    EXPECT_EQ(run().t, 200000);
}

TEST_F(RunLoopTest, NoNoticeWhenTheOptionIsOff)
{
    // Same seed as the test above, whose run does reach the split, so only the option left off
    // accounts for the zero.
    int notices = 0;
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        ++notices;
        d.pressButton(1);
    });
    ScriptedUser user({seed(11), choose(run().sMenuP, idSelKelvo), choose(run().menuP, idStart), waitFor(closed), choose(run().menuP, idExit)},
                      closeFrame);
    gmain();
    EXPECT_EQ(notices, 0);
}

TEST_F(RunLoopTest, StopChosenInThePeriodThatReachesTheSplitShowsNoNotice)
{
    int notices = 0;
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        ++notices;
        d.pressButton(1);
    });
    // The third step returns false until a wait finds hot2 at 15, then chooses Stop in that same
    // wait. The option is on, so the period would otherwise bring a notice; the Stop has to take
    // precedence over it.
    ScriptedUser user({seed(11), choose(run().sMenuP, idSelKelvo), choose(run().menuP, idSelKelvo), choose(run().menuP, idStart),
                       [] {
                           // In the wait of the first period that ends at the split.
                           if (run().state != running || shownKelvo().hot2 != 15) return false;
                           EXPECT_TRUE(run().menuP->choose(idStop));
                           return true;
                       },
                       waitFor(stopped), choose(run().menuP, idExit)},
                      closeFrame);
    gmain();
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(run().state, aborting);
}

}  // namespace
