/*
 * Runs the whole program through gmain while a scripted user brings it into one phase and then
 * ends it, by closing the frame or by Exit. script() turns the case into steps, where a step that
 * returns a condition serves as a wait, and a hook answers the dialogs that open on the way. The
 * recorder must exist before gmain starts, so that the destructions can be compared with the
 * expected order afterwards. The remaining checks look for what could be left over: pointers in
 * run(), live objects, visible widgets and unexpected dialogs.
 */
#include "app/run_loop.h"
#include "platform/lifecycle_log.h"
#include "program_fixture.h"
#include "scripted_user.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The end of the program in every phase and with every dialog open: gmain returns after
// deleting the windows and the menus in the teardown order, and nothing is left.
enum class Sim { none, entropy, boltzmann };
enum class End { closeFrame, exitCommand };
// nameOf uses these values as indices into its table of names, so a new phase needs its name at
// the same place there, and a case of its own in script().
enum class Phase { selection, resetted, runningPeriod, stopped, closed, aboutBox, equilibriumNotice, inputDialog };

struct TeardownCase {
    Sim sim;
    Phase phase;
    End end;
};

std::string nameOf(const TeardownCase& c)
{
    // Both tables follow the order of their enums. Sim::none has an empty name, which gives
    // SelectionCloseFrame; entropy with the About box and the command gives EntropyAboutBoxExit.
    static const char* sims[] = {"", "Entropy", "Boltzmann"};
    static const char* phases[] = {"Selection", "Resetted", "RunningPeriod", "Stopped",
                                   "Closed", "AboutBox", "EquilibriumNotice", "InputDialog"};
    return std::string(sims[static_cast<int>(c.sim)]) + phases[static_cast<int>(c.phase)] +
           (c.end == End::closeFrame ? "CloseFrame" : "Exit");
}

// GoogleTest finds this by its argument type and prints the case's name in messages instead of its
// bytes.
void PrintTo(const TeardownCase& c, std::ostream* os) { *os << nameOf(c); }

std::vector<TeardownCase> allCases()
{
    std::vector<TeardownCase> cases;
    // The selection menu has no Exit: only closing the frame ends the program there.
    cases.push_back({Sim::none, Phase::selection, End::closeFrame});
    // The equilibrium notice is left out for Boltzmann, so there are 14 cases for entropy and 12
    // for Boltzmann, 27 with the selection menu's.
    for (Sim sim : {Sim::entropy, Sim::boltzmann})
        for (Phase phase : {Phase::resetted, Phase::runningPeriod, Phase::stopped, Phase::closed, Phase::aboutBox,
                            Phase::equilibriumNotice, Phase::inputDialog})
            for (End end : {End::closeFrame, End::exitCommand})
                if (phase != Phase::equilibriumNotice || sim == Sim::entropy) cases.push_back({sim, phase, end});
    return cases;
}

// Compared as a whole list, so a missing, repeated or swapped destruction fails: child windows
// first, then their frame, then the menus.
const std::vector<std::string> teardownOrder = {
    "window System", "window Results", "window Graphics", "frame",
    "menu SETUP_MENU", "menu EINSTEIN_MENU", "menu BOLTZ_MENU", "menu KELVO_MENU",
};

class Teardown : public ProgramFixture, public ::testing::WithParamInterface<TeardownCase> {
protected:
    // Prepares the screen size, the run and the fast clock, but builds no program, because gmain
    // is called in the test itself.
    void SetUp() override
    {
        CPWindow::setScreenSize(1024, 768);
        resetRun();
        cpclock::setFastForTests(true);
    }

    CPMenu*& simMenu() const { return GetParam().sim == Sim::entropy ? run().menuP : run().menuP; }

    // What the user does to end the program.
    ScriptedUser::Step end() const
    {
        return [this] {
            if (GetParam().end == End::closeFrame)
                run().pF->closeByUser();
            else
                EXPECT_TRUE(simMenu()->choose(idExit));
            return true;
        };
    }

    ScriptedUser::Step choose(int id) const
    {
        // The id is captured by value, since the step runs long after choose has returned. The
        // check is an EXPECT because a fatal ASSERT cannot stand in a function that returns a
        // value.
        return [this, id] {
            EXPECT_TRUE(simMenu()->choose(id)) << "item " << id;
            return true;
        };
    }

    // While a dialog is open the frame is blocked: closing it does nothing, and the
    // user closes the dialog with `button` first.
    void answerDialogsWith(int button)
    {
        CPModalDialog::setShowHookForTests([this, button](CPModalDialog& d) {
            shown_.push_back(d.resourceName());
            const RunState before = run().state;
            run().pF->closeByUser();
            EXPECT_EQ(run().state, before) << "the frame was closed over " << d.resourceName();
            // An open modal widget shows that the attempt to close the frame did not take the
            // dialog away either. The button comes last, as it ends the dialog.
            EXPECT_NE(QApplication::activeModalWidget(), nullptr);
            d.pressButton(button);
        });
    }

    std::vector<ScriptedUser::Step> script()
    {
        const TeardownCase& c = GetParam();
        std::vector<ScriptedUser::Step> steps;
        if (c.sim != Sim::none) {
            const int select = c.sim == Sim::entropy ? idSelKelvo : idSelBoltz;
            steps.push_back([select] { return run().sMenuP->choose(select); });
        } else {
            steps.push_back([] {
                EXPECT_FALSE(run().sMenuP->choose(idExit)) << "Exit in the selection menu";
                return true;
            });
        }
        switch (c.phase) {
        case Phase::selection:
        case Phase::resetted:
            break;
        case Phase::runningPeriod:
            steps.push_back(choose(idStart));
            // In the wait at the end of a period.
            steps.push_back([] { return run().state == running && run().t > 0; });
            break;
        case Phase::stopped:
            steps.push_back(choose(idStart));
            // Waits for some simulated time to pass, so that Stop meets a run that is really under
            // way.
            steps.push_back([] { return run().t > 0; });
            steps.push_back(choose(idStop));
            break;
        case Phase::closed:
            steps.push_back(choose(idStart));
            steps.push_back([] { return run().state == closed; });
            break;
        case Phase::aboutBox:
            answerDialogsWith(1);
            steps.push_back(choose(idAbout));
            break;
        case Phase::equilibriumNotice:
            answerDialogsWith(1);
            // Seeded before Start, so that the run up to the notice is the same each time. The
            // step after Start then waits until the hook has recorded a dialog.
            steps.push_back([] { seedRandom(11); return true; });
            steps.push_back(choose(idEquil));
            steps.push_back(choose(idStart));
            steps.push_back([this] { return !shown_.empty(); });
            break;
        case Phase::inputDialog:
            answerDialogsWith(2);
            steps.push_back(choose(c.sim == Sim::entropy ? idMotion : idSelect));
            break;
        }
        // The About box and the input dialog are opened without starting a run, so they fall
        // through to resetted. The notice interrupts a run that is still running after the answer.
        const RunState expected = c.phase == Phase::runningPeriod || c.phase == Phase::equilibriumNotice ? running
                                  : c.phase == Phase::stopped                                         ? stopped
                                  : c.phase == Phase::closed                                          ? closed
                                                                                                      : resetted;
        steps.push_back([expected] {
            EXPECT_EQ(run().state, expected);
            return true;
        });
        steps.push_back(end());
        return steps;
    }

    std::vector<std::string> shown_;
};

TEST_P(Teardown, TheProgramEndsInTheTeardownOrder)
{
    const TeardownCase& c = GetParam();
    bool ended = false;
    lifecycle::RecorderForTests recorder;
    {
        // A program still running when the script is done fails the test and is closed.
        ScriptedUser user(script(), [&] {
            // The flag keeps the failure to one report if this is called again, while closing the
            // frame lets gmain return instead of hanging the test.
            if (!ended) ADD_FAILURE() << "the program did not end";
            ended = true;
            run().pF->closeByUser();
        });
        gmain();
        EXPECT_TRUE(user.finished());
    }
    EXPECT_EQ(run().state, aborting);
    EXPECT_EQ(run().pF, nullptr);
    EXPECT_EQ(run().pG, nullptr);
    EXPECT_EQ(run().pT, nullptr);
    EXPECT_EQ(run().pS, nullptr);
    EXPECT_EQ(run().sMenuP, nullptr);
    EXPECT_EQ(run().menuP, nullptr);
    EXPECT_EQ(run().menuP, nullptr);
    EXPECT_EQ(recorder.destructions(), teardownOrder);
    EXPECT_TRUE(lifecycle::liveForTests().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << "still on screen: " << w->metaObject()->className();

    // Stays empty for the other phases, where a dialog that opened unasked would fail the
    // comparison.
    std::vector<std::string> expectedDialogs;
    if (c.phase == Phase::aboutBox) expectedDialogs = {"ABOUT_DIALOG"};
    if (c.phase == Phase::equilibriumNotice) expectedDialogs = {"EQUILBOX"};
    if (c.phase == Phase::inputDialog) expectedDialogs = {"CP_INPUTDIALOG"};
    EXPECT_EQ(shown_, expectedDialogs);
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, Teardown, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<TeardownCase>& info) { return nameOf(info.param); });

}  // namespace
