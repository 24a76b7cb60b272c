#include "platform/cp_menu.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = std::vector<CPMenuEntry>;

CPMenuEntry item(const char* popup, const char* text, int id) { return {popup, text, id, false}; }
CPMenuEntry separator(const char* popup) { return {popup, "", 0, true}; }

struct MenuCase {
    const char* name;
    Entries entries;
};

const std::vector<MenuCase> menuCases = {
    {"SETUP_MENU",
     {item("&Select", "&Entropy simulation", 110), item("&Select", "&Boltzman distribution", 111)}},
    {"KELVO_MENU",
     {item("&File", "&Exit", 101), separator("&File"), item("&File", "&About", 109),
      item("&Simulate", "&Start/Resume", 106), item("&Simulate", "Sto&p", 103), separator("&Simulate"),
      item("&Simulate", "Rese&t", 108), item("&Options", "&Demon", 104), item("&Options", "&Motion", 105),
      item("&Options", "&Stop at equil.", 110), separator("&Options"), item("&Options", "&No color", 102)}},
    {"BOLTZ_MENU",
     {item("&File", "&Exit", 101), separator("&File"), item("&File", "&About", 109),
      item("&Simulate", "&Start/Resume", 106), item("&Simulate", "Sto&p", 103), separator("&Simulate"),
      item("&Simulate", "Rese&t", 108), item("&Options", "&Select exitation", 112),
      item("&Options", "Show energy &levels", 104), item("&Options", "&Motion", 105), separator("&Options"),
      item("&Options", "&No color", 102)}},
};

TEST(MenuResources, EachMenuHasItsItemsInOrderAllEnabledAndUnchecked)
{
    for (const MenuCase& c : menuCases) {
        SCOPED_TRACE(c.name);
        CPMenu menu(c.name);
        EXPECT_EQ(menu.entries(), c.entries);
        for (const CPMenuEntry& e : c.entries) {
            if (e.separator) continue;
            EXPECT_TRUE(menu.isItemEnabled(e.id)) << e.text;
            EXPECT_FALSE(menu.isItemChecked(e.id)) << e.text;
        }
    }
}

TEST(MenuResources, ThePopupsShowTheTextsWithMnemonicsAndNoShortcuts)
{
    CPMenu menu("KELVO_MENU");
    const std::vector<QMenu*> popups = menu.popups();
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_EQ(popups[0]->title(), "&File");
    EXPECT_EQ(popups[1]->title(), "&Simulate");
    EXPECT_EQ(popups[2]->title(), "&Options");
    const QList<QAction*> simulate = popups[1]->actions();
    ASSERT_EQ(simulate.size(), 4);
    EXPECT_EQ(simulate[1]->text(), "Sto&p");
    EXPECT_TRUE(simulate[2]->isSeparator());
    for (QMenu* p : popups)
        for (QAction* a : p->actions()) EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
}

TEST(MenuStates, EnableGrayAndCheckAreIndependent)
{
    CPMenu menu("KELVO_MENU");
    struct Step {
        int state;
        bool enabled, checked;
    };
    const std::vector<Step> steps = {
        {CPItemGrayed, false, false},   {CPItemChecked, false, true}, {CPItemEnabled, true, true},
        {CPItemDisabled, false, true},  {CPItemUnchecked, false, false}, {CPItemEnabled, true, false},
        {CPItemChecked, true, true},
    };
    for (const Step& s : steps) {
        menu.setMenuItemState(104, s.state);
        EXPECT_EQ(menu.isItemEnabled(104), s.enabled) << "after state " << s.state;
        EXPECT_EQ(menu.isItemChecked(104), s.checked) << "after state " << s.state;
    }
    // The toolkit's action shows the same at once.
    QAction* demon = menu.popups()[2]->actions()[0];
    EXPECT_TRUE(demon->isChecked());
    EXPECT_TRUE(demon->isEnabled());
    // Other items are untouched, and unknown ids are ignored.
    EXPECT_TRUE(menu.isItemEnabled(105));
    EXPECT_FALSE(menu.isItemChecked(105));
    menu.setMenuItemState(999, CPItemGrayed);
    EXPECT_FALSE(menu.isItemEnabled(999));
}

std::vector<std::string> calls;

TEST(MenuCommands, EachMenuHasItsOwnTableFromIdToCommand)
{
    calls.clear();
    CPMenu kelvo("KELVO_MENU");
    CPMenu boltz("BOLTZ_MENU");
    kelvo.registerMenuItem(104, [] { calls.push_back("demon"); }, false);
    boltz.registerMenuItem(104, [] { calls.push_back("level"); }, false);
    EXPECT_TRUE(kelvo.choose(104));
    EXPECT_TRUE(boltz.choose(104));
    EXPECT_TRUE(kelvo.choose(104));
    EXPECT_EQ(calls, (std::vector<std::string>{"demon", "level", "demon"}));
}

TEST(MenuCommands, ChoosingRunsOnlyItemsThatExistAreEnabledAndAreBound)
{
    calls.clear();
    CPMenu setupMenu("SETUP_MENU");
    setupMenu.registerMenuItem(110, [] { calls.push_back("selKelvo"); }, true);
    setupMenu.registerMenuItem(101, [] { calls.push_back("doExit"); }, true);  // no such item
    EXPECT_FALSE(setupMenu.choose(101));
    EXPECT_FALSE(setupMenu.choose(111));  // an item without a command
    setupMenu.setMenuItemState(110, CPItemGrayed);
    EXPECT_FALSE(setupMenu.choose(110));
    setupMenu.setMenuItemState(110, CPItemDisabled);
    EXPECT_FALSE(setupMenu.choose(110));
    setupMenu.setMenuItemState(110, CPItemEnabled);
    EXPECT_TRUE(setupMenu.choose(110));
    EXPECT_EQ(calls, (std::vector<std::string>{"selKelvo"}));
}

CPMenu* observed = nullptr;
std::vector<bool> enabledWhileRunning;

TEST(MenuCommands, GrayWhileRunningGraysTheItemDuringItsCommandOnly)
{
    CPMenu menu("SETUP_MENU");
    observed = &menu;
    enabledWhileRunning.clear();
    menu.registerMenuItem(110, [] {
        enabledWhileRunning.push_back(observed->isItemEnabled(110));
        // Chosen again while it runs: refused.
        enabledWhileRunning.push_back(observed->choose(110));
    }, true);
    menu.registerMenuItem(111, [] { enabledWhileRunning.push_back(observed->isItemEnabled(111)); }, false);
    ASSERT_TRUE(menu.choose(110));
    EXPECT_TRUE(menu.isItemEnabled(110));
    ASSERT_TRUE(menu.choose(111));
    EXPECT_EQ(enabledWhileRunning, (std::vector<bool>{false, false, true}));
}

TEST(MenuCommands, TriggeringTheActionRunsTheCommandAndLeavesTheCheckMarkToTheProgram)
{
    calls.clear();
    CPMenu menu("KELVO_MENU");
    menu.registerMenuItem(110, [] { calls.push_back("equil"); }, false);
    QAction* equil = menu.popups()[2]->actions()[2];
    ASSERT_EQ(equil->text(), "&Stop at equil.");
    equil->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"equil"}));
    EXPECT_FALSE(menu.isItemChecked(110));
    menu.setMenuItemState(110, CPItemChecked);
    equil->trigger();
    EXPECT_TRUE(menu.isItemChecked(110));
    menu.setMenuItemState(110, CPItemGrayed);
    equil->trigger();  // a disabled action does not trigger
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
