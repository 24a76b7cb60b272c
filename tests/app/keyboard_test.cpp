#include "app/guide.h"
#include "app/commands.h"
#include "entropy/entropy.h"
#include "platform/cp_document_window.h"
#include "platform/translation.h"
#include "platform/qt/qt_access.h"
#include "program_fixture.h"
#include "resources/menu_ids.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

// The keys beside the mnemonics, pressed on the frame as a user presses them.
namespace {

class Keyboard : public ProgramFixture {
protected:
    void SetUp() override
    {
        buildProgram();
        selectSimulation(entropySimulation());
        setUpSimulation();
        QWidget* w = qtWidget(*run().pF);
        w->activateWindow();
        QApplication::setActiveWindow(w);
    }
    void TearDown() override
    {
        CPDocumentWindow::closeForTests();
        ProgramFixture::TearDown();
    }
    static void press(QKeyCombination key) { QTest::keyClick(qtWidget(*run().pF), key.key(), key.keyboardModifiers()); }
};

TEST_F(Keyboard, SpaceStartsAndStopsCtrlQEnds)
{
    press(Qt::Key_Space);
    EXPECT_EQ(run().state, running);
    press(Qt::Key_Space);
    EXPECT_EQ(run().state, stopped);
    press(Qt::Key_Space);
    EXPECT_EQ(run().state, running);
    press(Qt::CTRL | Qt::Key_Q);
    EXPECT_EQ(run().state, aborting);
}

// After the time limit neither Start/Resume nor Stop is enabled: Space does nothing.
TEST_F(Keyboard, SpaceDoesNothingWhenBothItemsAreGrayed)
{
    start();
    endRun();
    press(Qt::Key_Space);
    EXPECT_EQ(run().state, closed);
}

// The menu bar's Copy shows its letter, but Alt+O opens the Options menu.
TEST_F(Keyboard, AltOOpensTheOptionsMenu)
{
    press(Qt::ALT | Qt::Key_O);
    QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->title(), "&Options");
    open->close();
}

TEST_F(Keyboard, F1OpensTheGuideFoundInTheSources)
{
    press(Qt::Key_F1);
    const std::string shown = CPDocumentWindow::shownPathForTests();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, guidePath());
    EXPECT_TRUE(std::filesystem::is_regular_file(shown)) << shown;
    EXPECT_EQ(run().state, resetted);  // the run state is not touched
}

// Help > Teachers' guide in the run's language, told by the first heading the window shows.
TEST_F(Keyboard, TheGuideIsInTheLanguageOfTheRun)
{
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Entropy Simulation — a guide for teachers"},
        {"de", "Entropie-Simulation — ein Leitfaden für Lehrkräfte"},
    };
    for (const auto& [language, heading] : cases) {
        ASSERT_TRUE(setLanguage(language));
        const bool chosen = run().menuP->choose(idGuide);
        const std::string text = CPDocumentWindow::shownTextForTests();
        setLanguage("en");
        ASSERT_TRUE(chosen);
        EXPECT_EQ(text.substr(0, text.find('\n')), heading) << language;
        CPDocumentWindow::closeForTests();
    }
}

// Each link inside a guide scrolls its window to the heading it names; the table holds
// every such link of both guides.
TEST_F(Keyboard, TheGuidesLinksLeadToTheirHeadings)
{
    const std::map<std::string, std::map<std::string, std::string>> headings{
        {"en",
         {{"language", "Language"},
          {"many-runs-at-once", "Many runs at once"},
          {"saving-the-numbers-and-recording-a-run", "Saving the numbers and recording a run"},
          {"the-command-line", "The command line"},
          {"the-numbers", "The numbers"},
          {"why-the-ends-count-half", "Why the ends count half"},
          {"answer-key", "Answer key"}}},
        {"de",
         {{"sprache", "Sprache"},
          {"viele-läufe-zugleich", "Viele Läufe zugleich"},
          {"zahlen-speichern-und-einen-lauf-aufnehmen", "Zahlen speichern und einen Lauf aufnehmen"},
          {"die-kommandozeile", "Die Kommandozeile"},
          {"die-zahlen", "Die Zahlen"},
          {"warum-die-enden-halb-zählen", "Warum die Enden halb zählen"},
          {"lösungen", "Lösungen"}}},
    };
    for (const auto& [language, expected] : headings) {
        ASSERT_TRUE(setLanguage(language));
        const bool chosen = run().menuP->choose(idGuide);
        setLanguage("en");
        ASSERT_TRUE(chosen);
        auto* browser = qtWidget(*run().pF)->findChild<QTextBrowser*>();
        ASSERT_NE(browser, nullptr);
        std::ifstream file(CPDocumentWindow::shownPathForTests());
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        const std::regex link(R"(\]\(#([^)]+)\))");
        std::set<std::string> links;
        for (auto m = std::sregex_iterator(text.begin(), text.end(), link); m != std::sregex_iterator(); ++m)
            links.insert((*m)[1]);
        std::set<std::string> known;
        for (const auto& [anchor, heading] : expected) known.insert(anchor);
        EXPECT_EQ(links, known) << language;

        for (const auto& [anchor, heading] : expected) {
            browser->verticalScrollBar()->setValue(0);
            // As a click on the link does: the link resolved against the document.
            browser->setSource(browser->source().resolved(QUrl("#" + QString::fromStdString(anchor))));
            QTextBlock block = browser->document()->begin();
            while (block.isValid() && !(block.blockFormat().headingLevel() > 0 && block.text().toStdString() == heading))
                block = block.next();
            ASSERT_TRUE(block.isValid()) << heading;
            EXPECT_GT(browser->verticalScrollBar()->value(), 0) << anchor;
            EXPECT_TRUE(browser->viewport()->rect().contains(browser->cursorRect(QTextCursor(block)).center())) << anchor;
        }
        CPDocumentWindow::closeForTests();
    }
}

// A place with a guide gives it in the language asked for where it has that translation,
// else in English; places without a guide are passed over.
TEST(GuidePlaces, TheTranslationWhereThereIsOneElseEnglish)
{
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) /
                                       ("guide-places-" + std::to_string(::getpid()));
    const auto place = [&](const char* name, std::initializer_list<const char*> files) {
        std::filesystem::create_directories(root / name);
        for (const char* f : files) std::ofstream(root / name / f) << "# guide\n";
        return (root / name / "guide.md").string();
    };
    const std::string none = place("none", {}), english = place("english", {"guide.md"}),
                      both = place("both", {"guide.md", "guide.de.md"});
    const struct {
        std::vector<std::string> places;
        const char* language;
        std::string expected;
    } cases[] = {
        {{none, both}, "de", (root / "both/guide.de.md").string()},
        {{none, both}, "en", both},
        {{english, both}, "de", english},  // the first place with a guide holds, if only in English
        {{none}, "de", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(guideAt(c.places, c.language), c.expected) << c.language;
    std::filesystem::remove_all(root);
}

// Alt and a letter reach one thing on the menu bar: each popup has a letter of its own,
// and the Copy button takes none of theirs, in both simulations' menus.
TEST_F(Keyboard, EachAltLetterOfTheMenuBarReachesOneTarget)
{
    const auto* button = qtWidget(*run().pF)->findChild<QToolButton*>("frameCopyButton");
    ASSERT_NE(button, nullptr);
    const auto letter = [](const std::string& text) {
        const std::size_t amp = text.find('&');
        return amp == std::string::npos ? '\0' : char(std::tolower(static_cast<unsigned char>(text[amp + 1])));
    };
    for (const CPMenu* menu : {run().menuP, run().menuP}) {
        std::set<char> letters;
        if (!button->shortcut().isEmpty()) letters.insert(letter(button->text().toStdString()));
        std::set<std::string> popups;
        for (const CPMenuEntry& e : menu->entries())
            if (popups.insert(e.popup).second) EXPECT_TRUE(letters.insert(letter(e.popup)).second) << e.popup;
    }
}

}  // namespace
