#include "boltzmann/boltzmann.h"
#include "entropy/entropy.h"
#include "program_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Item ids.
constexpr int exitItem = 101, noColorItem = 102, stopItem = 103, demonItem = 104, levelItem = 104,
              motionItem = 105, startItem = 106, resetItem = 108, aboutItem = 109, equilItem = 110,
              selectItem = 112;

// Whether each run-state item is enabled: Start/Resume, Stop, Reset, No color.
struct Items {
    bool start, stop, reset, options;
};

struct SequenceCase {
    const char* name;
    std::vector<int> chosen;  // items chosen in turn, each must be enabled
    RunState state;
    Items items;
};

const Items resettedItems{true, false, false, true};
const Items runningItems{false, true, false, false};
const Items stoppedItems{true, false, true, false};

const SequenceCase sequences[] = {
    {"after_setup", {}, resetted, resettedItems},
    {"start", {startItem}, running, runningItems},
    {"stop", {startItem, stopItem}, stopped, stoppedItems},
    {"resume", {startItem, stopItem, startItem}, running, runningItems},
    {"reset_after_stop", {startItem, stopItem, resetItem}, resetted, resettedItems},
    {"no_color_resets", {startItem, stopItem, resetItem, noColorItem}, resetted, resettedItems},
    {"exit_while_running", {startItem, exitItem}, aborting, runningItems},
    {"exit_when_stopped", {startItem, stopItem, exitItem}, aborting, stoppedItems},
};

class EntropyRunStateTest : public ProgramFixture, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(EntropyRunStateTest, CommandsSetStateAndItems)
{
    buildProgram();
    selKelvo();
    setKelvo();
    const SequenceCase& c = GetParam();
    for (int id : c.chosen) ASSERT_TRUE(eMenuP->choose(id)) << "item " << id;
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(eMenuP->isItemEnabled(startItem), c.items.start);
    EXPECT_EQ(eMenuP->isItemEnabled(stopItem), c.items.stop);
    EXPECT_EQ(eMenuP->isItemEnabled(resetItem), c.items.reset);
    EXPECT_EQ(eMenuP->isItemEnabled(noColorItem), c.items.options);
    for (int id : {exitItem, aboutItem, demonItem, motionItem, equilItem})
        EXPECT_TRUE(eMenuP->isItemEnabled(id)) << "item " << id;
}

INSTANTIATE_TEST_SUITE_P(Sequences, EntropyRunStateTest, ::testing::ValuesIn(sequences),
                         [](const auto& info) { return std::string(info.param.name); });

class BoltzmannRunStateTest : public ProgramFixture, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(BoltzmannRunStateTest, CommandsSetStateAndItems)
{
    buildProgram();
    selBoltz();
    setBoltz();
    const SequenceCase& c = GetParam();
    for (int id : c.chosen) ASSERT_TRUE(bMenuP->choose(id)) << "item " << id;
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(bMenuP->isItemEnabled(startItem), c.items.start);
    EXPECT_EQ(bMenuP->isItemEnabled(stopItem), c.items.stop);
    EXPECT_EQ(bMenuP->isItemEnabled(resetItem), c.items.reset);
    for (int id : {noColorItem, selectItem, levelItem})
        EXPECT_EQ(bMenuP->isItemEnabled(id), c.items.options) << "item " << id;
    for (int id : {exitItem, aboutItem, motionItem})
        EXPECT_TRUE(bMenuP->isItemEnabled(id)) << "item " << id;
}

INSTANTIATE_TEST_SUITE_P(Sequences, BoltzmannRunStateTest, ::testing::ValuesIn(sequences),
                         [](const auto& info) { return std::string(info.param.name); });

using CommandTest = ProgramFixture;

TEST_F(CommandTest, GrayedItemsCannotBeChosen)
{
    buildProgram();
    selKelvo();
    setKelvo();
    EXPECT_FALSE(eMenuP->choose(stopItem));
    EXPECT_FALSE(eMenuP->choose(resetItem));
    ASSERT_TRUE(eMenuP->choose(startItem));
    EXPECT_FALSE(eMenuP->choose(startItem));
    EXPECT_FALSE(eMenuP->choose(noColorItem));
    EXPECT_EQ(state, running);
}

TEST_F(CommandTest, OptionsToggleTheirFlagAndCheckMarkAndSurviveReset)
{
    buildProgram();
    selKelvo();
    setKelvo();
    ASSERT_TRUE(eMenuP->choose(demonItem));
    ASSERT_TRUE(eMenuP->choose(equilItem));
    EXPECT_TRUE(putDemon);
    EXPECT_EQ(equilNum, 15);
    EXPECT_TRUE(eMenuP->isItemChecked(demonItem));
    EXPECT_TRUE(eMenuP->isItemChecked(equilItem));

    // Demon and Stop at equil. stay available during a run.
    ASSERT_TRUE(eMenuP->choose(startItem));
    ASSERT_TRUE(eMenuP->choose(demonItem));
    EXPECT_FALSE(putDemon);
    EXPECT_FALSE(eMenuP->isItemChecked(demonItem));
    ASSERT_TRUE(eMenuP->choose(stopItem));
    ASSERT_TRUE(eMenuP->choose(resetItem));
    EXPECT_EQ(equilNum, 15);
    EXPECT_TRUE(eMenuP->isItemChecked(equilItem));

    ASSERT_TRUE(eMenuP->choose(equilItem));
    EXPECT_EQ(equilNum, -1);
    EXPECT_FALSE(eMenuP->isItemChecked(equilItem));
}

TEST_F(CommandTest, NoColorMarksBothMenusAndResetsTheRun)
{
    buildProgram();
    selKelvo();
    setKelvo();
    ASSERT_TRUE(eMenuP->choose(startItem));
    stepKelvo(100);
    ASSERT_TRUE(eMenuP->choose(stopItem));
    ASSERT_TRUE(eMenuP->choose(resetItem));
    stepKelvo(100);
    ASSERT_TRUE(eMenuP->choose(noColorItem));
    EXPECT_TRUE(noColor);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(state, resetted);
    EXPECT_TRUE(eMenuP->isItemChecked(noColorItem));
    EXPECT_TRUE(bMenuP->isItemChecked(noColorItem));
    ASSERT_TRUE(eMenuP->choose(noColorItem));
    EXPECT_FALSE(noColor);
    EXPECT_FALSE(eMenuP->isItemChecked(noColorItem));
    EXPECT_FALSE(bMenuP->isItemChecked(noColorItem));
}

TEST_F(CommandTest, SimulationMenuReplacesTheSelectionMenu)
{
    buildProgram();
    EXPECT_EQ(pF->menu(), sMenuP);
    selBoltz();
    setBoltz();
    EXPECT_EQ(pF->menu(), bMenuP);
    EXPECT_TRUE(pG->isActive());
}

TEST_F(CommandTest, AboutShowsItsBoxOverTheGraphicsWindowUntilOk)
{
    buildProgram();
    selKelvo();
    setKelvo();
    std::string shown;
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        shown = d.resourceName();
        d.pressButton(1);
    });
    ASSERT_TRUE(eMenuP->choose(aboutItem));
    EXPECT_EQ(shown, "ABOUT_DIALOG");
}

}  // namespace
