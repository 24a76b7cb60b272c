/*
 * Starts the program in German and checks the words a user would read: menus, window titles, panel
 * values, dialogs, an error message and the command line's output. The fixture sets the language
 * before a test body builds the program and sets it back to English after teardown, because the
 * language is shared state that outlives one test. The window tests follow one path: build, select
 * a simulation, set it up, then read texts from the run, its panels or a dialog caught by the show
 * hook. The command-line test needs no window and calls the startup function with string streams.
 */
#include "app/options.h"
#include "entropy/entropy.h"
#include "entropy/values_panel.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/values_panel.h"
#include "platform/cp_document_window.h"
#include "platform/cp_input.h"
#include "platform/resource.h"
#include "platform/translation.h"
#include "platform/qt/qt_access.h"
#include "program_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The program in German, as --language de or a German locale start it.
class GermanTest : public ProgramFixture {
protected:
    // A failed assertion here makes the test framework skip the test body, so no test runs with
    // the wrong language. The program is not built yet: each body calls buildProgram() itself,
    // with German already set.
    void SetUp() override { ASSERT_TRUE(setLanguage("de")); }
    void TearDown() override
    {
        // The program is taken down while the language is still German; the switch to English
        // comes last, for the tests that follow in the same process.
        ProgramFixture::TearDown();
        setLanguage("en");
    }

    // Groups the item texts by the popup they belong to, leaving separators out. Items keep their
    // menu order in the vector, but the map sorts the popups, so a comparison checks the order of
    // items and not that of the popups.
    static std::map<std::string, std::vector<std::string>> popups(const CPMenu& menu)
    {
        std::map<std::string, std::vector<std::string>> texts;
        for (const CPMenuEntry& e : menu.entries())
            if (!e.separator) texts[e.popup].push_back(e.text);
        return texts;
    }
};

// Every text a dialog shows fits its control: no line is cut off at the side or below.
void expectTextsFit(CPModalDialog& d)
{
    // Labels are measured line by line at their explicit line breaks. The height check allows one
    // pixel of slack: three lines with a spacing of 15 need 45 pixels and still pass in a label 44
    // high.
    for (QLabel* l : qtDialog(d)->findChildren<QLabel*>()) {
        const QStringList lines = l->text().split('\n');
        for (const QString& line : lines)
            EXPECT_LE(l->fontMetrics().horizontalAdvance(line), l->width()) << line.toStdString();
        EXPECT_LE(lines.size() * l->fontMetrics().lineSpacing(), l->height() + 1) << l->text().toStdString();
    }
    // Four pixels of the button's width are held back from the text, so a button 75 wide may carry
    // a text of at most 71.
    for (QPushButton* b : qtDialog(d)->findChildren<QPushButton*>())
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width() - 4) << b->text().toStdString();
}

TEST_F(GermanTest, MenusAndWindowTitles)
{
    buildProgram();
    EXPECT_EQ(run().pF->title(), "Entropie-Simulation");
    EXPECT_EQ(run().pG->title(), "Grafik");
    EXPECT_EQ(run().pT->title(), "Ergebnisse");
    EXPECT_EQ(run().pS->title(), "System");

    using Popups = std::map<std::string, std::vector<std::string>>;
    // The selection menu is compared whole, so an added, missing or reordered item fails here. The
    // menus of the two simulations are only searched for the items named below.
    EXPECT_EQ(popups(*run().sMenuP), (Popups{{"&Auswahl", {"&Entropie-Simulation", "&Boltzmann-Verteilung", "E&instein-Festkörper"}},
                                       {"&Hilfe", {"&Leitfaden für Lehrkräfte"}}}));
    const Popups kelvo = popups(*menuOf(entropySimulation())), boltz = popups(*menuOf(boltzmannSimulation()));
    const auto has = [](const std::vector<std::string>& items, const std::string& item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    };
    // at() throws when a popup has no entry under its German name, which fails the test just as a
    // missing item does.
    for (const Popups* menu : {&kelvo, &boltz}) {
        for (const char* item : {"&Beenden", "&Info"}) EXPECT_TRUE(has(menu->at("&Datei"), item)) << item;
        for (const char* item : {"&Start/Weiter", "&Anhalten", "&Zurücksetzen"})
            EXPECT_TRUE(has(menu->at("&Simulation"), item)) << item;
    }
    for (const char* item : {"&Dämon", "&Tempo", "&Halt im Gleichgewicht", "&Ohne Farbe", "&Größen..."})
        EXPECT_TRUE(has(kelvo.at("&Optionen"), item)) << item;
    for (const char* item : {"&Anregung wählen", "Energie&niveaus zeigen", "&Tempo", "&Ohne Farbe"})
        EXPECT_TRUE(has(boltz.at("&Optionen"), item)) << item;

    // Alt and a letter reach one popup of the bar, and one item within it.
    const auto mnemonic = [](const std::string& text) {
        const std::size_t amp = text.find('&');
        // The letter after the ampersand is cut out as bytes: "Energie&niveaus zeigen" gives "n".
        // A set top bit marks a UTF-8 letter beyond ASCII, and two bytes are enough for the German
        // umlauts. A text without an ampersand gives an empty string, so a second such item in the
        // same popup counts as a duplicate.
        return amp == std::string::npos ? std::string() : text.substr(amp + 1, text[amp + 1] & 0x80 ? 2 : 1);
    };
    for (const Popups* menu : {&kelvo, &boltz}) {
        std::set<std::string> bar;
        for (const auto& [popup, items] : *menu) {
            // insert() reports false in second when the letter is already taken. The set for the
            // bar spans the whole menu, while the one for items starts empty for each popup, so
            // the same letter may serve in two popups.
            EXPECT_TRUE(bar.insert(mnemonic(popup)).second) << popup;
            std::set<std::string> letters;
            for (const std::string& item : items) EXPECT_TRUE(letters.insert(mnemonic(item)).second) << item;
        }
    }
}

TEST_F(GermanTest, PanelLabelsAndValuesWithTheDecimalComma)
{
    buildProgram();
    selectSimulation(entropySimulation());
    setUpSimulation();
    const std::vector<std::string> labels{" Zeitschritte:",       " Energie System 1:", " Energie System 2:",
                                          " Entropie System 1:", " Entropie System 2:", " Gesamtentropie:",
                                          " Temp. System 1:",    " Temp. System 2:"};
    for (int j = 0; j < 8; ++j) EXPECT_EQ(panelLabelKelvo(j), labels[std::size_t(j)]);
    // Before the first step this temperature has no value. The trailing blanks are part of the
    // text compared.
    EXPECT_EQ(lastPanelTextKelvo(6), "nicht def.         ");
    stepKelvo(1000);
    showValuesKelvo();
    // regex_match must cover the whole text, so "12,34 bit " passes while "12.34 bit " fails on
    // the point. Two decimals and at least one blank after the unit are required.
    const std::regex entropy(" *[0-9]+,[0-9][0-9] bit +");
    for (int j : {3, 4, 5}) EXPECT_TRUE(std::regex_match(lastPanelTextKelvo(j), entropy)) << lastPanelTextKelvo(j);
}

TEST_F(GermanTest, BoltzmannPanelSaysNotDefinedInGerman)
{
    buildProgram();
    selectSimulation(boltzmannSimulation());
    setUpSimulation();
    EXPECT_EQ(boltzPanelTexts().temperature, "nicht def.     ");
}

TEST_F(GermanTest, DialogsSpeakGermanAndTheirTextsFit)
{
    buildProgram();
    selectSimulation(boltzmannSimulation());
    setUpSimulation();
    std::vector<std::string> seen;
    // The hook reads the dialog from inside its showing and then presses Cancel, so that neither
    // dialog changes a value. Controls 13002, 1 and 2 hold the prompt, OK and Cancel, joined here
    // with the title into one string.
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        seen.push_back(d.title() + "|" + d.controlText(13002) + "|" + d.controlText(1) + "|" + d.controlText(2));
        expectTextsFit(d);
        d.pressButton(2);
    });
    motion();
    run().menuP->choose(idSelect);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Tempo wählen|\nRelative Geschwindigkeit (1..100)|OK|Abbrechen",
                        "Anfangszustand wählen|Teilchen im ersten\nangeregten Zustand\n(20..80)|OK|Abbrechen"}));

    std::string about, version;
    // Replaces the hook above, since the about box is read through other controls and is closed
    // with button 1.
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        about = d.controlText(aboutDescriptionId);
        version = d.controlText(aboutVersionId);
        expectTextsFit(d);
        d.pressButton(1);
    });
    ASSERT_TRUE(run().menuP->choose(idAbout));
    EXPECT_TRUE(about.starts_with("Eine von mehreren Simulationen\nfür den Physikunterricht.\n")) << about;
    EXPECT_NE(about.find("MIT-Lizenz"), std::string::npos);
    EXPECT_TRUE(version.starts_with("Version ")) << version;
}

// The menus name their keys in German, from the toolkit's own German texts.
TEST_F(GermanTest, MenusNameTheirKeysInGerman)
{
    ASSERT_TRUE(CPToolkitAccess::useToolkitTexts()) << "qt6-translations-l10n is not installed";
    buildProgram();
    selectSimulation(entropySimulation());
    setUpSimulation();
    std::map<std::string, std::string> keys;
    // NativeText gives a shortcut in the toolkit's current language, where the portable form would
    // read "Ctrl+Q" in German too. The keys are copied into plain strings, so they stay German
    // after the switch back to English.
    for (QMenu* popup : qtPopups(*run().menuP))
        for (QAction* a : popup->actions())
            if (!a->shortcut().isEmpty())
                keys[a->text().toStdString()] = a->shortcut().toString(QKeySequence::NativeText).toStdString();
    CPToolkitAccess::useToolkitTexts();
    setLanguage("en");
    CPToolkitAccess::useToolkitTexts();
    EXPECT_EQ(keys["&Beenden"], "Strg+Q");
    EXPECT_EQ(keys["&Start/Weiter"], "Leertaste");
    EXPECT_EQ(keys["&Leitfaden für Lehrkräfte"], "F1");
}

// A document that cannot be read is told in German, naming the file.
TEST_F(GermanTest, AnUnreadableDocumentIsToldInGerman)
{
    buildProgram();
    QString told;
    // Queued before show(), because the message box runs its own event loop and show() returns
    // only once the box is closed. If no message box is up when the timer fires, told stays empty
    // and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->close();
        }
    });
    CPDocumentWindow::show(tr("Teachers' guide"), "/nonexistent/guide.de.md");
    EXPECT_EQ(told.toStdString(), "Das Dokument lässt sich nicht lesen:\n/nonexistent/guide.de.md");
    EXPECT_EQ(CPDocumentWindow::shownPathForTests(), "");
}

// The command line: the help in German within 80 columns, naming the German guide,
// messages in German, and --language over the locale wherever it stands.
TEST(GermanCommandLine, HelpAndMessagesFollowLanguage)
{
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;
        int exitCode;
    };
    const Case cases[] = {
        {{"--language", "de", "--help"}, "Aufruf: entropy-simulation [OPTION]...", 0},
        {{"--help", "--language=de"}, "Aufruf: entropy-simulation [OPTION]...", 0},
        {{"--language", "en", "-h"}, "Usage: entropy-simulation [OPTION]...", 0},
        {{"--language", "de", "--bogus"}, "entropy-simulation: unbekannte Option '--bogus'", 2},
        {{"--speed", "0", "--language", "de"}, "entropy-simulation: --speed: erwartet eine ganze Zahl 1..100, "
                                               "erhalten: '0'", 2},
        {{"--language", "fr"}, "entropy-simulation: --language: expected 'de' or 'en', got 'fr'", 2},
    };
    for (const Case& c : cases) {
        // A case may leave German behind, so each starts from English. That is why the refused
        // "fr" is answered in English.
        setLanguage("en");
        std::ostringstream out, err;
        const CPStartup s = startupFromCommandLine(c.args, out, err);
        EXPECT_EQ(s.exitCode, c.exitCode);
        // Help goes to the output stream with exit code 0, messages to the error stream with exit
        // code 2.
        const std::string text = c.exitCode == 0 ? out.str() : err.str();
        EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine);
        // The help ends with where the guide in its language is.
        if (c.exitCode == 0)
            EXPECT_TRUE(text.ends_with(text.starts_with("Aufruf") ? "/guide.de.md\n" : "/guide.md\n"))
                << text.substr(text.rfind('\n', text.size() - 2));
        // Of the cases, only the first passes both conditions. Every case has at least two
        // arguments, which the index relies on.
        if (c.args[1] == "de" && c.exitCode == 0)
            for (const char* option : {"--simulation", "--seed N", "--speed N", "--export DIR", "--language de|en"})
                EXPECT_NE(text.find(option), std::string::npos) << option;
        // The help in either language fits a terminal and the manual page: 80 columns.
        if (c.exitCode == 0) {
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                std::size_t columns = 0;
                // Counts characters instead of bytes by skipping UTF-8 continuation bytes, which
                // have the form 10xxxxxx. For "ä", bytes C3 A4, the first counts and the second
                // does not: one column.
                for (unsigned char ch : line) columns += (ch & 0xC0) != 0x80;
                EXPECT_LE(columns, 80u) << line;
            }
        }
    }
    // This test has no fixture to clean up after it, so it puts the language and the options back
    // itself.
    setLanguage("en");
    programOptions = {};
}

}  // namespace
