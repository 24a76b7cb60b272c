/*
 * Checks menus from their definition to the commands they run. Expected entry lists are compared
 * with what CPMenu reports, and the Qt popups behind it are read to see that texts, shortcuts,
 * marks and groups agree. Commands are registered by id and started either through choose or by
 * triggering the QAction; they record their runs in shared variables that a test clears first.
 * Items must exist, be enabled and have a command before choose runs them. The last test plays one
 * sequence with and without windows and expects equal states.
 */
#include "platform/cp_application.h"
#include "platform/cp_menu.h"
#include "platform/qt/qt_access.h"
#include "platform/resource.h"
#include "resources/menu_ids.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = std::vector<CPMenuEntry>;

// The fourth field marks a separator and the last one an option with a check box; a plain command
// has neither.
CPMenuEntry item(const char* popup, const char* text, int id, const char* shortcut = "")
{
    return {popup, text, id, false, shortcut, false};
}
CPMenuEntry option(const char* popup, const char* text, int id) { return {popup, text, id, false, "", true}; }
// Separators carry no text and share id 0, so they cannot be looked up by id.
CPMenuEntry separator(const char* popup) { return {popup, "", 0, true}; }
// This entry and the next two must stay above menuCases: objects in one file are initialised in
// the order of their definitions, and the table copies them.
const CPMenuEntry guide = item("&Help", "Teachers' &guide", idGuide, "F1");
const CPMenuEntry fullScreen{"&View", "&Full screen", idFullScreen, false, "F11", true};
const CPMenuEntry arrange = item("&View", "&Arrange windows", idArrange);

struct MenuCase {
    const char* name;
    Entries entries;
};

// The program fills the selection menu's Select popup with the simulations' items.
const std::vector<MenuCase> menuCases = {
    {"SETUP_MENU", {guide}},
    {"KELVO_MENU",
     {item("&File", "&Exit", idExit, "Ctrl+Q"), separator("&File"), item("&File", "&About", idAbout), separator("&File"),
      item("&File", "Save &data...", idSaveData), item("&File", "&Record...", idRecord),
      item("&Simulate", "&Start/Resume", idStart, "Space"), item("&Simulate", "Sto&p", idStop, "Space"),
      separator("&Simulate"), item("&Simulate", "Rese&t", idReset), option("&Options", "&Demon", idDemon),
      item("&Options", "&Motion", idMotion), option("&Options", "&Stop at equil.", idEquil),
      item("&Options", "&Ensemble...", idEnsemble), separator("&Options"), option("&Options", "&No color", idNoColor),
      item("&Options", "Si&zes...", idSizes), option("&View", "&Time curves", idTimeView),
      option("&View", "&Split distribution", idSplitView), separator("&View"), option("&View", "&Legend", idLegend),
      option("&View", "&Colour-blind-safe colours", idSafeColours),
      separator("&View"), fullScreen, arrange, guide}},
    {"BOLTZ_MENU",
     {item("&File", "&Exit", idExit, "Ctrl+Q"), separator("&File"), item("&File", "&About", idAbout), separator("&File"),
      item("&File", "Save &data...", idSaveData), item("&File", "&Record...", idRecord),
      item("&Simulate", "&Start/Resume", idStart, "Space"), item("&Simulate", "Sto&p", idStop, "Space"),
      separator("&Simulate"), item("&Simulate", "Rese&t", idReset), item("&Options", "&Select exitation", idSelect),
      option("&Options", "Show energy &levels", idLevel), item("&Options", "&Motion", idMotion),
      item("&Options", "&Ensemble...", idEnsemble), separator("&Options"), option("&Options", "&No color", idNoColor),
      item("&Options", "Si&zes...", idSizes), option("&View", "&Theory curve", idTheory),
      option("&View", "&Log scale", idLogScale), option("&View", "Le&gend", idLegend),
      option("&View", "&Colour-blind-safe colours", idSafeColours),
      separator("&View"), fullScreen, arrange, guide}},
};

TEST(MenuResources, EachMenuHasItsItemsInOrderAllEnabledAndUnchecked)
{
    for (const MenuCase& c : menuCases) {
        SCOPED_TRACE(c.name);
        CPMenu menu(c.name);
        // Compares the whole list, so order, separators, shortcuts and option flags count as well
        // as the texts.
        EXPECT_EQ(menu.entries(), c.entries);
        for (const CPMenuEntry& e : c.entries) {
            // Id 0 names no item whose state could be asked.
            if (e.separator) continue;
            EXPECT_TRUE(menu.isItemEnabled(e.id)) << e.text;
            EXPECT_FALSE(menu.isItemChecked(e.id)) << e.text;
        }
    }
}

// Only the options draw a check box; the shortcuts stand beside the texts.
TEST(MenuResources, ThePopupsShowMnemonicsShortcutsAndCheckBoxesOnlyOnOptions)
{
    CPMenu menu("KELVO_MENU");
    const std::vector<QMenu*> popups = qtPopups(menu);
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(popups.size(), 5u);
    EXPECT_EQ(popups[0]->title(), "&File");
    EXPECT_EQ(popups[1]->title(), "&Simulate");
    EXPECT_EQ(popups[2]->title(), "&Options");
    EXPECT_EQ(popups[3]->title(), "&View");
    EXPECT_EQ(popups[4]->title(), "&Help");
    const QList<QAction*> simulate = popups[1]->actions();
    ASSERT_EQ(simulate.size(), 4);
    EXPECT_EQ(simulate[1]->text(), "Sto&p");
    EXPECT_TRUE(simulate[2]->isSeparator());
    EXPECT_EQ(simulate[0]->shortcut(), QKeySequence(Qt::Key_Space));
    EXPECT_EQ(popups[0]->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(popups[4]->actions()[0]->shortcut(), QKeySequence(Qt::Key_F1));
    // Separators are actions too and take up places: the two views, a separator, legend, colours
    // and another separator come before number 6.
    EXPECT_EQ(popups[3]->actions()[6]->shortcut(), QKeySequence(Qt::Key_F11));
    for (QMenu* p : popups)
        for (QAction* a : p->actions()) {
            const std::string text = a->text().toStdString();
            // Spelled out by text and applied to all five popups, so a command that gains a check
            // box fails as surely as an option that loses one. Separators have an empty text and
            // are expected to be uncheckable.
            const bool option = text == "&Demon" || text == "&Stop at equil." || text == "&No color" ||
                                text == "&Time curves" || text == "&Split distribution" || text == "&Legend" ||
                                text == "&Colour-blind-safe colours" || text == "&Full screen";
            EXPECT_EQ(a->isCheckable(), option) << text;
        }
}

TEST(MenuStates, EnableGrayAndCheckAreIndependent)
{
    CPMenu menu("KELVO_MENU");
    struct Step {
        CPMenuItemState state;
        bool enabled, checked;
    };
    // The steps build on each other. Graying leaves the item unchecked, checking it keeps it gray,
    // and enabling it keeps the mark; then disabling keeps the mark, unchecking keeps it disabled,
    // and enabling does not bring the mark back.
    const std::vector<Step> steps = {
        {CPItemGrayed, false, false},   {CPItemChecked, false, true}, {CPItemEnabled, true, true},
        {CPItemDisabled, false, true},  {CPItemUnchecked, false, false}, {CPItemEnabled, true, false},
        {CPItemChecked, true, true},
    };
    for (const Step& s : steps) {
        menu.setMenuItemState(idDemon, s.state);
        EXPECT_EQ(menu.isItemEnabled(idDemon), s.enabled) << "after state " << s.state;
        EXPECT_EQ(menu.isItemChecked(idDemon), s.checked) << "after state " << s.state;
    }
    // The toolkit's action shows the same at once.
    QAction* demon = qtPopups(menu)[2]->actions()[0];
    // Both hold after the last step, which checked an item that was already enabled.
    EXPECT_TRUE(demon->isChecked());
    EXPECT_TRUE(demon->isEnabled());
    // Other items are untouched, and unknown ids are ignored.
    EXPECT_TRUE(menu.isItemEnabled(idMotion));
    EXPECT_FALSE(menu.isItemChecked(idMotion));
    menu.setMenuItemState(999, CPItemGrayed);
    // An id without an item reads as disabled, even after a state was set for it.
    EXPECT_FALSE(menu.isItemEnabled(999));
}

// Log of the commands run, shared by several tests; each clears it before use.
std::vector<std::string> calls;

TEST(MenuCommands, EachMenuHasItsOwnTableFromIdToCommand)
{
    calls.clear();
    // Both menus exist at once and are used in turn, so a table shared between them would show up
    // in the log.
    CPMenu kelvo("KELVO_MENU");
    CPMenu boltz("BOLTZ_MENU");
    kelvo.registerMenuItem(idDemon, [] { calls.push_back("demon"); }, false);
    boltz.registerMenuItem(idLevel, [] { calls.push_back("level"); }, false);
    EXPECT_TRUE(kelvo.choose(idDemon));
    EXPECT_TRUE(boltz.choose(idLevel));
    EXPECT_TRUE(kelvo.choose(idDemon));
    EXPECT_EQ(calls, (std::vector<std::string>{"demon", "level", "demon"}));
}

// A menu the program puts together, as it does the selection menu.
const MenuResource selection{"SETUP_MENU",
                             {{"&Select", {{"&Entropy simulation", idSelKelvo}, {"&Boltzman distribution", idSelBoltz}}}}};

TEST(MenuResources, AMenuPutTogetherByTheProgramShowsItsItems)
{
    CPMenu menu(selection);
    // These items have no shortcut, no check box and no separator between them, so the helper's
    // defaults fit.
    EXPECT_EQ(menu.entries(), (Entries{item("&Select", "&Entropy simulation", idSelKelvo),
                                       item("&Select", "&Boltzman distribution", idSelBoltz)}));
    EXPECT_TRUE(menu.isItemEnabled(idSelBoltz));
}

TEST(MenuCommands, ChoosingRunsOnlyItemsThatExistAreEnabledAndAreBound)
{
    calls.clear();
    CPMenu setupMenu(selection);
    setupMenu.registerMenuItem(idSelKelvo, [] { calls.push_back("selKelvo"); }, true);
    // Registering is accepted here; it is choose that refuses an id the menu does not contain.
    setupMenu.registerMenuItem(idExit, [] { calls.push_back("doExit"); }, true);  // no such item
    EXPECT_FALSE(setupMenu.choose(idExit));
    EXPECT_FALSE(setupMenu.choose(idSelBoltz));  // an item without a command
    // Gray and disabled are separate states, yet both must keep the command from running.
    setupMenu.setMenuItemState(idSelKelvo, CPItemGrayed);
    EXPECT_FALSE(setupMenu.choose(idSelKelvo));
    setupMenu.setMenuItemState(idSelKelvo, CPItemDisabled);
    EXPECT_FALSE(setupMenu.choose(idSelKelvo));
    setupMenu.setMenuItemState(idSelKelvo, CPItemEnabled);
    EXPECT_TRUE(setupMenu.choose(idSelKelvo));
    // One entry after five attempts shows that the refused choices ran nothing, besides returning
    // false.
    EXPECT_EQ(calls, (std::vector<std::string>{"selKelvo"}));
}

// Lets a command reach its own menu while choose is still running. It must be set before the
// choice and points to a local menu, so it is of no use after that test.
CPMenu* observed = nullptr;
std::vector<bool> enabledWhileRunning;

TEST(MenuCommands, GrayWhileRunningGraysTheItemDuringItsCommandOnly)
{
    CPMenu menu(selection);
    observed = &menu;
    enabledWhileRunning.clear();
    // The true at the end asks for graying during the run. The command notes that its item is
    // disabled, then that choosing it again is refused; without that refusal it would call itself
    // again.
    menu.registerMenuItem(idSelKelvo, [] {
        enabledWhileRunning.push_back(observed->isItemEnabled(idSelKelvo));
        // Chosen again while it runs: refused.
        enabledWhileRunning.push_back(observed->choose(idSelKelvo));
    }, true);
    menu.registerMenuItem(idSelBoltz, [] { enabledWhileRunning.push_back(observed->isItemEnabled(idSelBoltz)); }, false);
    ASSERT_TRUE(menu.choose(idSelKelvo));
    // The item must be enabled again once choose has returned.
    EXPECT_TRUE(menu.isItemEnabled(idSelKelvo));
    ASSERT_TRUE(menu.choose(idSelBoltz));
    // The two false values come from the first command; the true comes from the second, registered
    // without graying.
    EXPECT_EQ(enabledWhileRunning, (std::vector<bool>{false, false, true}));
}

TEST(MenuCommands, TriggeringTheActionRunsTheCommandAndLeavesTheCheckMarkToTheProgram)
{
    calls.clear();
    CPMenu menu("KELVO_MENU");
    menu.registerMenuItem(idEquil, [] { calls.push_back("equil"); }, false);
    // Third in the Options popup, after the demon and motion items; the text is checked next in
    // case the order changes.
    QAction* equil = qtPopups(menu)[2]->actions()[2];
    ASSERT_EQ(equil->text(), "&Stop at equil.");
    // Qt toggles a checkable action when it is triggered, so the menu has to put the mark back for
    // the program to decide.
    equil->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"equil"}));
    EXPECT_FALSE(menu.isItemChecked(idEquil));
    menu.setMenuItemState(idEquil, CPItemChecked);
    // Now the toggle would clear the mark, so this covers the other direction.
    equil->trigger();
    EXPECT_TRUE(menu.isItemChecked(idEquil));
    menu.setMenuItemState(idEquil, CPItemGrayed);
    equil->trigger();  // a disabled action does not trigger
    // The first two triggers count, the one on the gray item does not.
    EXPECT_EQ(calls.size(), 2u);
}

// The views are an exclusive choice: radio marks in a group of their own, one set, as the
// program sets them.
TEST(MenuCommands, TheViewsShowRadioMarksInAnExclusiveGroup)
{
    CPMenu menu("KELVO_MENU");
    // Moves the mark itself, old view off and new view on, because triggering alone does not
    // change the menu's state. The capture by reference is valid since the menu outlives its
    // command here.
    menu.registerMenuItem(idSplitView, [&menu] {
        menu.setMenuItemState(idTimeView, CPItemUnchecked);
        menu.setMenuItemState(idSplitView, CPItemChecked);
    }, false);
    const QList<QAction*> view = qtPopups(menu)[3]->actions();
    ASSERT_GE(view.size(), 4);
    QAction* time = view[0];
    QAction* split = view[1];
    // Place 2 is the separator between the views and the legend.
    QAction* legend = view[3];
    ASSERT_EQ(time->text(), "&Time curves");
    ASSERT_EQ(split->text(), "&Split distribution");
    ASSERT_NE(time->actionGroup(), nullptr);
    EXPECT_EQ(time->actionGroup(), split->actionGroup());
    EXPECT_EQ(time->actionGroup()->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    // Just the two views, so no other option can lose its mark when a view is chosen.
    EXPECT_EQ(time->actionGroup()->actions().size(), 2);
    EXPECT_TRUE(time->isCheckable() && split->isCheckable());
    EXPECT_EQ(legend->actionGroup(), nullptr) << "an option of its own keeps its check box";
    EXPECT_TRUE(legend->isCheckable());

    menu.setMenuItemState(idTimeView, CPItemChecked);
    EXPECT_TRUE(time->isChecked());
    split->trigger();
    EXPECT_TRUE(split->isChecked());
    EXPECT_FALSE(time->isChecked());
    split->trigger();  // choosing the view shown keeps it
    EXPECT_TRUE(split->isChecked());
    // The menu's own record is read besides the Qt actions, as the two could disagree.
    EXPECT_TRUE(menu.isItemChecked(idSplitView));
    EXPECT_FALSE(menu.isItemChecked(idTimeView));
}

// A run without windows (an export) builds no popups, yet its menus keep the same items
// and states as shown ones: the program reads them there too.
TEST(MenuCommands, AMenuWithoutWindowsBuildsNoPopupsAndKeepsTheStatesOfAShownOne)
{
    // Static, so the commands below can use it without a capture. It keeps its value between the
    // two plays, which is why it is read only after the command has run.
    static bool ranGrayed = true;
    static CPMenu* running = nullptr;
    struct State {
        std::vector<bool> enabled, checked;
        bool choseStop = false, choseReset = false;
        // Compares both lists and both flags, which lets one check cover the whole outcome of a
        // play.
        bool operator==(const State&) const = default;
    };
    const auto play = [](bool windowless) {
        CPApplication::setWindowless(windowless);
        // Other widgets may exist already, so the count is taken before the menu and compared
        // after it.
        const auto widgetsBefore = QApplication::allWidgets().size();
        State s;
        {
            CPMenu menu("KELVO_MENU");
            running = &menu;
            EXPECT_EQ(menu.entries(), menuCases[1].entries);
            EXPECT_EQ(qtPopups(menu).empty(), windowless);
            if (windowless) EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);
            menu.registerMenuItem(idReset, [] { ranGrayed = !running->isItemEnabled(idReset); }, true);
            // Bound to an empty command, so that the refusal below is due to the gray state and
            // not to a missing command.
            menu.registerMenuItem(idStop, [] {}, false);
            menu.setMenuItemState(idStop, CPItemGrayed);
            menu.setMenuItemState(idDemon, CPItemChecked);
            menu.setMenuItemState(idStart, CPItemChecked);  // a command carries no mark
            menu.setMenuItemState(idNoColor, CPItemChecked);
            menu.setMenuItemState(idNoColor, CPItemUnchecked);
            menu.setMenuItemText(idRecord, "Stop &recording");
            s.choseStop = menu.choose(idStop);
            // The order matters: choose runs the command, which sets ranGrayed, before && reads
            // it.
            s.choseReset = menu.choose(idReset) && ranGrayed;
            for (int id : {idStart, idStop, idReset, idDemon, idNoColor, idRecord}) {
                s.enabled.push_back(menu.isItemEnabled(id));
                s.checked.push_back(menu.isItemChecked(id));
            }
            // Place 5 is the record item: exit, separator, about, separator and save come before
            // it.
            EXPECT_EQ(menu.entries()[5].text, "Stop &recording");
        }
        // The setting is shared by the whole program; left on, later menus would have no popups.
        // The inner block has destroyed the menu by now.
        CPApplication::setWindowless(false);
        return s;
    };
    // The shown menu is the reference for the windowless one and is itself held against written
    // values, so both going wrong in the same way would still be noticed.
    const State shown = play(false);
    EXPECT_EQ(play(true), shown);
    // In the order of the ids in the loop: the one false is the stop item, grayed above.
    EXPECT_EQ(shown.enabled, (std::vector<bool>{true, false, true, true, true, true}));
    // Only the demon keeps a mark: the start command ignored its own, and no color was checked and
    // unchecked again.
    EXPECT_EQ(shown.checked, (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_FALSE(shown.choseStop);
    EXPECT_TRUE(shown.choseReset);
}

}  // namespace
