#include "app/guide.h"
#include "app/commands.h"
#include "app/simulation/simulation.h"
#include "entropy/entropy.h"
#include "platform/cp_document_window.h"
#include "platform/translation.h"
#include "platform/qt/qt_access.h"
#include "platform/resource.h"
#include "program_fixture.h"
#include "resources/menu_ids.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QTextImageFormat>
#include <QElapsedTimer>
#include <QTimer>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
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

// Alt+O opens the Options menu, whatever else on the bar has an o.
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

// The guide window's own keys, pressed in it: Escape and Ctrl+W close it, Alt+Left goes
// back to where a link was followed from, Ctrl+Q ends the program as in the frame, F1
// keeps it in front.
class GuideKeys : public Keyboard {
protected:
    QTextBrowser* openGuide()
    {
        if (!run().menuP->choose(idGuide)) return nullptr;
        auto* browser = qtWidget(*run().pF)->findChild<QTextBrowser*>();
        if (browser) QApplication::setActiveWindow(browser);
        return browser;
    }
};

TEST_F(GuideKeys, EscapeAndCtrlWClose)
{
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        QTextBrowser* browser = openGuide();
        ASSERT_NE(browser, nullptr);
        QTest::keyClick(browser, key.key(), key.keyboardModifiers());
        EXPECT_EQ(CPDocumentWindow::shownPathForTests(), "") << QKeySequence(key).toString().toStdString();
        CPDocumentWindow::closeForTests();
    }
    EXPECT_EQ(run().state, resetted);
}

TEST_F(GuideKeys, AltLeftGoesBackToWhereTheLinkWasFollowed)
{
    QTextBrowser* browser = openGuide();
    ASSERT_NE(browser, nullptr);
    browser->verticalScrollBar()->setValue(40);
    for (const char* anchor : {"#many-runs-at-once", "#answer-key"})
        browser->setSource(browser->source().resolved(QUrl(anchor)));
    const int atAnswers = browser->verticalScrollBar()->value();
    ASSERT_GT(atAnswers, 40);
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    const int atRuns = browser->verticalScrollBar()->value();
    EXPECT_GT(atRuns, 40);
    EXPECT_LT(atRuns, atAnswers);
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(browser->verticalScrollBar()->value(), 40);
    EXPECT_FALSE(CPDocumentWindow::shownPathForTests().empty());
}

TEST_F(GuideKeys, CtrlQEndsTheProgramAsTheFramesExitDoes)
{
    QTextBrowser* browser = openGuide();
    ASSERT_NE(browser, nullptr);
    QTest::keyClick(browser, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(run().state, aborting);
    EXPECT_EQ(CPDocumentWindow::shownPathForTests(), "");
}

TEST_F(GuideKeys, F1KeepsTheGuideInFront)
{
    QTextBrowser* browser = openGuide();
    ASSERT_NE(browser, nullptr);
    QTest::keyClick(browser, Qt::Key_F1);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), browser);
    EXPECT_EQ(run().state, resetted);
}

// The guide's pictures are wider than a narrow window: each is shown at the page's width,
// its proportions kept, and the page needs no sideways scrolling.
TEST_F(GuideKeys, PicturesFitTheWindowsWidth)
{
    QTextBrowser* browser = openGuide();
    ASSERT_NE(browser, nullptr);
    for (const int width : {500, 700, 1400}) {
        browser->resize(width, 600);
        QCoreApplication::processEvents();
        const int room = browser->viewport()->width();
        int pictures = 0;
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().charFormat().isImageFormat()) continue;
                const QTextImageFormat picture = it.fragment().charFormat().toImageFormat();
                const QImage natural(QFileInfo(QString::fromStdString(CPDocumentWindow::shownPathForTests()))
                                         .dir()
                                         .filePath(picture.name()));
                ASSERT_FALSE(natural.isNull()) << picture.name().toStdString();
                ++pictures;
                EXPECT_LE(picture.width(), room) << width;
                EXPECT_NEAR(picture.height() / picture.width(), double(natural.height()) / natural.width(), 0.01);
                if (natural.width() <= room - 12) EXPECT_EQ(std::lround(picture.width()), natural.width()) << width;
            }
        EXPECT_GT(pictures, 0);
        EXPECT_EQ(browser->horizontalScrollBar()->maximum(), 0) << width;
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

// Alt and a letter reach one thing: on each menu bar (the Copy button's letter among the
// popups') and in each popup, every item has a letter of its own, in every language.
TEST_F(Keyboard, EveryMenuHasOneMnemonicPerKey)
{
    const auto* button = qtWidget(*run().pF)->findChild<QToolButton*>("frameCopyButton");
    ASSERT_NE(button, nullptr);
    const std::string buttonText = button->text().toStdString();
    ASSERT_FALSE(button->shortcut().isEmpty()) << "its letter opens it";
    const auto letter = [](const std::string& text) {
        const std::size_t amp = text.find('&');
        if (amp == std::string::npos || amp + 1 >= text.size()) return std::string();
        // A letter of two bytes (UTF-8 "Ä") counts whole; ASCII case is folded.
        std::string key = text.substr(amp + 1, (static_cast<unsigned char>(text[amp + 1]) & 0x80) ? 2 : 1);
        for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
        return key;
    };
    for (const char* language : {"en", "de"}) {
        ASSERT_TRUE(setLanguage(language));
        std::vector<const MenuResource*> menus{&selectionMenu()};
        for (const Simulation* s : simulations()) menus.push_back(findMenuResource(s->menuResource));
        for (const MenuResource* menu : menus) {
            ASSERT_NE(menu, nullptr);
            std::map<std::string, std::string> bar{{letter(tr(buttonText.c_str())), tr(buttonText.c_str())}};
            for (const MenuPopupResource& popup : menu->popups) {
                const auto [at, fresh] = bar.emplace(letter(popup.text), popup.text);
                EXPECT_TRUE(fresh) << language << " " << menu->name << ": " << popup.text << " and " << at->second;
                std::map<std::string, std::string> items;
                for (const MenuItemResource& item : popup.items) {
                    if (!item.text) continue;
                    EXPECT_FALSE(letter(item.text).empty()) << language << " " << item.text;
                    const auto [was, itemFresh] = items.emplace(letter(item.text), item.text);
                    EXPECT_TRUE(itemFresh) << language << " " << menu->name << " " << popup.text << ": " << item.text
                                           << " and " << was->second;
                }
            }
        }
    }
    setLanguage("en");
}

// Alt+C opens the Copy button's menu (Window, Screen).
TEST_F(Keyboard, AltCOpensTheCopyMenu)
{
    const auto* button = qtWidget(*run().pF)->findChild<QToolButton*>("frameCopyButton");
    ASSERT_NE(button, nullptr);
    QMenu* opened = nullptr;
    // The button's menu runs its own loop: it is looked at and closed from inside it.
    QTimer::singleShot(200, [&opened] {
        opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (opened) opened->close();
    });
    press(Qt::ALT | Qt::Key_C);
    QElapsedTimer clock;
    clock.start();
    while (!opened && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened, button->menu());
}

}  // namespace
