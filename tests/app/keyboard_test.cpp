#include "app/guide.h"
#include "app/commands.h"
#include "entropy/entropy.h"
#include "platform/cp_document_window.h"
#include "program_fixture.h"
#include "resources/menu_ids.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

// The keys beside the mnemonics, pressed on the frame as a user presses them.
namespace {

class Keyboard : public ProgramFixture {
protected:
    void SetUp() override
    {
        buildProgram();
        selKelvo();
        setKelvo();
        QWidget* w = pF->widget();
        w->activateWindow();
        QApplication::setActiveWindow(w);
    }
    void TearDown() override
    {
        CPDocumentWindow::closeForTests();
        ProgramFixture::TearDown();
    }
    static void press(QKeyCombination key) { QTest::keyClick(pF->widget(), key.key(), key.keyboardModifiers()); }
};

TEST_F(Keyboard, SpaceStartsAndStopsCtrlQEnds)
{
    press(Qt::Key_Space);
    EXPECT_EQ(state, running);
    press(Qt::Key_Space);
    EXPECT_EQ(state, stopped);
    press(Qt::Key_Space);
    EXPECT_EQ(state, running);
    press(Qt::CTRL | Qt::Key_Q);
    EXPECT_EQ(state, aborting);
}

// After the time limit neither Start/Resume nor Stop is enabled: Space does nothing.
TEST_F(Keyboard, SpaceDoesNothingWhenBothItemsAreGrayed)
{
    start();
    endRun();
    press(Qt::Key_Space);
    EXPECT_EQ(state, closed);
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
    EXPECT_EQ(state, resetted);  // the run state is not touched
}

}  // namespace
