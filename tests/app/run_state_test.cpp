/*
 * Chooses menu commands on a program built inside the test and checks what they leave behind: the
 * run state, enabled and checked items, settings and the About box. The parameterised test crosses
 * two tables, one of command sequences with their outcome and one of each simulation's items, so a
 * new sequence is tried on both simulations. The tests start with buildProgram, go on to
 * selectSimulation and setUpSimulation, and look at the program through run().
 */
#include "entropy/settings.h"
#include "boltzmann/boltzmann.h"
#include "app/guide.h"
#include "build_info.h"
#include "entropy/entropy.h"
#include "platform/resource.h"
#include "platform/qt/qt_access.h"
#include "program_fixture.h"

#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Whether each run-state item is enabled: Start/Resume, Stop, Reset, and the options.
struct Items {
    bool start, stop, reset, options;
};

struct SequenceCase {
    const char* name;
    std::vector<int> chosen;  // items chosen in turn, each must be enabled
    RunState state;
    Items items;
};

// The values follow the order of the fields: start, stop, reset, options. Of the three sets this
// is the one with the options enabled, so a stopped run has to be reset before they can be chosen
// again.
const Items resettedItems{true, false, false, true};
const Items runningItems{false, true, false, false};
const Items stoppedItems{true, false, true, false};

// Exit changes the state but not the items: after Start and Exit the state is aborting while the
// items are still those of a running program. The No color sequence passes through Reset first,
// because that item is grayed while a run is running or stopped.
const SequenceCase sequences[] = {
    {"after_setup", {}, resetted, resettedItems},
    {"start", {idStart}, running, runningItems},
    {"stop", {idStart, idStop}, stopped, stoppedItems},
    {"resume", {idStart, idStop, idStart}, running, runningItems},
    {"reset_after_stop", {idStart, idStop, idReset}, resetted, resettedItems},
    {"no_color_resets", {idStart, idStop, idReset, idNoColor}, resetted, resettedItems},
    {"exit_while_running", {idStart, idExit}, aborting, runningItems},
    {"exit_when_stopped", {idStart, idStop, idExit}, aborting, stoppedItems},
};

// Each simulation's items: those grayed from Start/Resume to the next reset with the
// options, and those enabled in every state.
struct SimulationItems {
    const char* name;
    // A function rather than a reference, so the simulation is asked for when the test runs and
    // not while the static tables are set up.
    const Simulation& (*simulation)();
    std::vector<int> options;
    std::vector<int> always;
};

const SimulationItems simulationItems[] = {
    {"entropy", entropySimulation, {idNoColor, idEnsemble, idSizes}, {idExit, idAbout, idDemon, idMotion, idEquil}},
    {"boltzmann", boltzmannSimulation, {idNoColor, idSelect, idLevel, idEnsemble, idSizes}, {idExit, idAbout, idMotion}},
};

class RunStateTest : public ProgramFixture,
                     public ::testing::WithParamInterface<std::tuple<SimulationItems, SequenceCase>> {};

TEST_P(RunStateTest, CommandsSetStateAndItems)
{
    const auto& [sim, c] = GetParam();
    buildProgram();
    selectSimulation(sim.simulation());
    setUpSimulation();
    CPMenu& menu = *run().menuP;
    // A grayed item makes choose return false. The assertion then ends the test at once, because
    // the state and items checked below assume that the whole sequence was carried out.
    for (int id : c.chosen) ASSERT_TRUE(menu.choose(id)) << "item " << id;
    EXPECT_EQ(run().state, c.state);
    EXPECT_EQ(menu.isItemEnabled(idStart), c.items.start);
    EXPECT_EQ(menu.isItemEnabled(idStop), c.items.stop);
    EXPECT_EQ(menu.isItemEnabled(idReset), c.items.reset);
    for (int id : sim.options) EXPECT_EQ(menu.isItemEnabled(id), c.items.options) << "item " << id;
    for (int id : sim.always) EXPECT_TRUE(menu.isItemEnabled(id)) << "item " << id;
}

INSTANTIATE_TEST_SUITE_P(Sequences, RunStateTest,
                         ::testing::Combine(::testing::ValuesIn(simulationItems), ::testing::ValuesIn(sequences)),
                         [](const auto& info) {
                             // GoogleTest needs unique names of letters, digits and underscores,
                             // so both tables' names must keep to these. The 2 simulations and 8
                             // sequences give 16 tests, the first being entropy_after_setup.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

using CommandTest = ProgramFixture;

TEST_F(CommandTest, GrayedItemsCannotBeChosen)
{
    buildProgram();
    selectSimulation(entropySimulation());
    setUpSimulation();
    // After setup there is nothing to stop or reset. Once the run has started, Start and the
    // options are refused instead, and the refusals must leave the state at running.
    EXPECT_FALSE(run().menuP->choose(idStop));
    EXPECT_FALSE(run().menuP->choose(idReset));
    ASSERT_TRUE(run().menuP->choose(idStart));
    EXPECT_FALSE(run().menuP->choose(idStart));
    EXPECT_FALSE(run().menuP->choose(idNoColor));
    EXPECT_EQ(run().state, running);
}

TEST_F(CommandTest, OptionsToggleTheirFlagAndCheckMarkAndSurviveReset)
{
    buildProgram();
    selectSimulation(entropySimulation());
    setUpSimulation();
    ASSERT_TRUE(run().menuP->choose(idDemon));
    ASSERT_TRUE(run().menuP->choose(idEquil));
    EXPECT_TRUE(entropySettings().putDemon);
    // The equilibrium item sets a number instead of a flag: 15 while it is checked, -1 once it is
    // chosen again.
    EXPECT_EQ(entropySettings().equilNum, 15);
    EXPECT_TRUE(run().menuP->isItemChecked(idDemon));
    EXPECT_TRUE(run().menuP->isItemChecked(idEquil));

    // Demon and Stop at equil. stay available during a run.
    ASSERT_TRUE(run().menuP->choose(idStart));
    ASSERT_TRUE(run().menuP->choose(idDemon));
    EXPECT_FALSE(entropySettings().putDemon);
    EXPECT_FALSE(run().menuP->isItemChecked(idDemon));
    ASSERT_TRUE(run().menuP->choose(idStop));
    ASSERT_TRUE(run().menuP->choose(idReset));
    EXPECT_EQ(entropySettings().equilNum, 15);
    EXPECT_TRUE(run().menuP->isItemChecked(idEquil));

    ASSERT_TRUE(run().menuP->choose(idEquil));
    EXPECT_EQ(entropySettings().equilNum, -1);
    EXPECT_FALSE(run().menuP->isItemChecked(idEquil));
}

TEST_F(CommandTest, NoColorMarksBothMenusAndResetsTheRun)
{
    buildProgram();
    selectSimulation(entropySimulation());
    setUpSimulation();
    ASSERT_TRUE(run().menuP->choose(idStart));
    stepKelvo(100);
    ASSERT_TRUE(run().menuP->choose(idStop));
    ASSERT_TRUE(run().menuP->choose(idReset));
    // Steps taken after Reset give the check of t below its meaning: without them a time of 0
    // could be the one Reset had left, not the work of No color.
    stepKelvo(100);
    ASSERT_TRUE(run().menuP->choose(idNoColor));
    EXPECT_TRUE(run().noColor);
    EXPECT_EQ(run().t, 0);
    EXPECT_EQ(run().state, resetted);
    EXPECT_TRUE(run().menuP->isItemChecked(idNoColor));
    EXPECT_TRUE(run().menuP->isItemChecked(idNoColor));
    ASSERT_TRUE(run().menuP->choose(idNoColor));
    EXPECT_FALSE(run().noColor);
    EXPECT_FALSE(run().menuP->isItemChecked(idNoColor));
    EXPECT_FALSE(run().menuP->isItemChecked(idNoColor));
}

TEST_F(CommandTest, SimulationMenuReplacesTheSelectionMenu)
{
    buildProgram();
    EXPECT_EQ(run().pF->menu(), run().sMenuP);
    selectSimulation(boltzmannSimulation());
    setUpSimulation();
    EXPECT_EQ(run().pF->menu(), run().menuP);
    EXPECT_TRUE(run().pG->isActive());
}

TEST_F(CommandTest, AboutShowsItsBoxOverTheGraphicsWindowUntilOk)
{
    buildProgram();
    selectSimulation(entropySimulation());
    setUpSimulation();
    std::string shown, description, version, title;
    bool icon = false;
    // The hook must be in place before About is chosen, since it runs while the box is shown. It
    // stores what it sees in the locals above, which outlive the box, and pressing the button lets
    // choose return to the checks.
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        shown = d.resourceName();
        title = qtDialog(d)->windowTitle().toStdString();
        for (QLabel* l : qtDialog(d)->findChildren<QLabel*>()) icon = icon || !l->pixmap().isNull();
        description = d.controlText(aboutDescriptionId);
        version = d.controlText(aboutVersionId);
        // Every line of every text fits its box without wrapping.
        for (QLabel* l : qtDialog(d)->findChildren<QLabel*>()) {
            const QStringList lines = l->text().split('\n');
            for (const QString& line : lines)
                EXPECT_LE(l->fontMetrics().horizontalAdvance(line), l->width()) << line.toStdString();
            // The text needs its number of lines times the line spacing, with one pixel of
            // tolerance: 3 lines of 15 pixels need 45 and still pass in a label 44 high.
            EXPECT_LE(lines.size() * l->fontMetrics().lineSpacing(), l->height() + 1) << l->text().toStdString();
        }
        d.pressButton(1);
    });
    ASSERT_TRUE(run().menuP->choose(idAbout));
    EXPECT_EQ(shown, "ABOUT_DIALOG");
    EXPECT_EQ(title, "About Entropy Simulation");
    EXPECT_TRUE(icon);
    // The build's version and release, the licence and where the guide is.
    EXPECT_TRUE(version.starts_with("Version " + std::string(programVersion) + "\n")) << version;
    EXPECT_TRUE(version.ends_with(" " + std::to_string(releaseYear))) << version;
    EXPECT_NE(description.find("MIT"), std::string::npos) << description;
    std::string joined = description;
    std::erase(joined, '\n');  // the path may be broken over lines
    EXPECT_NE(joined.find(guidePath()), std::string::npos) << description;
    if (*programHomepage) EXPECT_NE(description.find(programHomepage), std::string::npos) << description;
}

}  // namespace
