#include "boltzmann/boltzmann.h"
#include "build_info.h"
#include "entropy/entropy.h"
#include "platform/resource.h"
#include "platform/qt/qt_access.h"
#include "program_fixture.h"

#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    {"start", {idStart}, running, runningItems},
    {"stop", {idStart, idStop}, stopped, stoppedItems},
    {"resume", {idStart, idStop, idStart}, running, runningItems},
    {"reset_after_stop", {idStart, idStop, idReset}, resetted, resettedItems},
    {"no_color_resets", {idStart, idStop, idReset, idNoColor}, resetted, resettedItems},
    {"exit_while_running", {idStart, idExit}, aborting, runningItems},
    {"exit_when_stopped", {idStart, idStop, idExit}, aborting, stoppedItems},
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
    EXPECT_EQ(eMenuP->isItemEnabled(idStart), c.items.start);
    EXPECT_EQ(eMenuP->isItemEnabled(idStop), c.items.stop);
    EXPECT_EQ(eMenuP->isItemEnabled(idReset), c.items.reset);
    for (int id : {idNoColor, idEnsemble})
        EXPECT_EQ(eMenuP->isItemEnabled(id), c.items.options) << "item " << id;
    for (int id : {idExit, idAbout, idDemon, idMotion, idEquil})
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
    EXPECT_EQ(bMenuP->isItemEnabled(idStart), c.items.start);
    EXPECT_EQ(bMenuP->isItemEnabled(idStop), c.items.stop);
    EXPECT_EQ(bMenuP->isItemEnabled(idReset), c.items.reset);
    for (int id : {idNoColor, idSelect, idLevel, idEnsemble})
        EXPECT_EQ(bMenuP->isItemEnabled(id), c.items.options) << "item " << id;
    for (int id : {idExit, idAbout, idMotion})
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
    EXPECT_FALSE(eMenuP->choose(idStop));
    EXPECT_FALSE(eMenuP->choose(idReset));
    ASSERT_TRUE(eMenuP->choose(idStart));
    EXPECT_FALSE(eMenuP->choose(idStart));
    EXPECT_FALSE(eMenuP->choose(idNoColor));
    EXPECT_EQ(state, running);
}

TEST_F(CommandTest, OptionsToggleTheirFlagAndCheckMarkAndSurviveReset)
{
    buildProgram();
    selKelvo();
    setKelvo();
    ASSERT_TRUE(eMenuP->choose(idDemon));
    ASSERT_TRUE(eMenuP->choose(idEquil));
    EXPECT_TRUE(putDemon);
    EXPECT_EQ(equilNum, 15);
    EXPECT_TRUE(eMenuP->isItemChecked(idDemon));
    EXPECT_TRUE(eMenuP->isItemChecked(idEquil));

    // Demon and Stop at equil. stay available during a run.
    ASSERT_TRUE(eMenuP->choose(idStart));
    ASSERT_TRUE(eMenuP->choose(idDemon));
    EXPECT_FALSE(putDemon);
    EXPECT_FALSE(eMenuP->isItemChecked(idDemon));
    ASSERT_TRUE(eMenuP->choose(idStop));
    ASSERT_TRUE(eMenuP->choose(idReset));
    EXPECT_EQ(equilNum, 15);
    EXPECT_TRUE(eMenuP->isItemChecked(idEquil));

    ASSERT_TRUE(eMenuP->choose(idEquil));
    EXPECT_EQ(equilNum, -1);
    EXPECT_FALSE(eMenuP->isItemChecked(idEquil));
}

TEST_F(CommandTest, NoColorMarksBothMenusAndResetsTheRun)
{
    buildProgram();
    selKelvo();
    setKelvo();
    ASSERT_TRUE(eMenuP->choose(idStart));
    stepKelvo(100);
    ASSERT_TRUE(eMenuP->choose(idStop));
    ASSERT_TRUE(eMenuP->choose(idReset));
    stepKelvo(100);
    ASSERT_TRUE(eMenuP->choose(idNoColor));
    EXPECT_TRUE(noColor);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(state, resetted);
    EXPECT_TRUE(eMenuP->isItemChecked(idNoColor));
    EXPECT_TRUE(bMenuP->isItemChecked(idNoColor));
    ASSERT_TRUE(eMenuP->choose(idNoColor));
    EXPECT_FALSE(noColor);
    EXPECT_FALSE(eMenuP->isItemChecked(idNoColor));
    EXPECT_FALSE(bMenuP->isItemChecked(idNoColor));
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
    std::string shown, description, version;
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        shown = d.resourceName();
        description = d.controlText(aboutDescriptionId);
        version = d.controlText(aboutVersionId);
        // Every line of every text fits its box without wrapping.
        for (QLabel* l : qtDialog(d)->findChildren<QLabel*>()) {
            const QStringList lines = l->text().split('\n');
            for (const QString& line : lines)
                EXPECT_LE(l->fontMetrics().horizontalAdvance(line), l->width()) << line.toStdString();
            EXPECT_LE(lines.size() * l->fontMetrics().lineSpacing(), l->height() + 1) << l->text().toStdString();
        }
        d.pressButton(1);
    });
    ASSERT_TRUE(eMenuP->choose(idAbout));
    EXPECT_EQ(shown, "ABOUT_DIALOG");
    // The build's version and release, the licence and where the guide is.
    EXPECT_TRUE(version.starts_with("Version " + std::string(programVersion) + "\n")) << version;
    EXPECT_TRUE(version.ends_with(" " + std::to_string(releaseYear))) << version;
    EXPECT_NE(description.find("MIT"), std::string::npos) << description;
    std::string joined = description;
    std::erase(joined, '\n');  // the path may be broken over lines
    EXPECT_NE(joined.find(installedGuidePath), std::string::npos) << description;
}

}  // namespace
