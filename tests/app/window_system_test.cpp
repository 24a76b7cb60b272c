#include "app/run_loop.h"
#include "entropy/entropy.h"
#include "platform/cp.h"
#include "platform/qt/qt_access.h"
#include "program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

// The frame's Copy on whatever window system the test runs on: offscreen in the suite,
// Wayland under weston in scripts/wayland-check.sh. A clipboard belongs to a seat, which
// weston's headless backend does not have: the script copies under its X11 backend.
namespace {

class FrameCopy : public ProgramFixture {
protected:
    void SetUp() override
    {
        buildProgram();
        selectSimulation(entropySimulation());
        setUpSimulation();
    }
    static QMenu* copyMenu()
    {
        auto* button = qtWidget(*run().pF)->findChild<QToolButton*>("frameCopyButton");
        return button ? button->menu() : nullptr;
    }
};

TEST_F(FrameCopy, ASimulationRunsAndItsWindowsShowIt)
{
    const QImage before = qtWidget(*run().pG)->grab().toImage();
    start();
    for (int n = 0; n < 20; ++n) periodWork(nullptr, nullptr);
    CP::yield();
    EXPECT_EQ(run().state, running);
    EXPECT_EQ(run().t, 2000);
    EXPECT_NE(qtWidget(*run().pG)->grab().toImage(), before);
}

TEST_F(FrameCopy, WindowPutsThePictureOfTheFrameOnTheClipboard)
{
    QApplication::clipboard()->clear();
    QMenu* copy = copyMenu();
    ASSERT_NE(copy, nullptr);
    copy->actions().at(0)->trigger();  // "&Window"
    // The picture is taken once the menu is gone from the screen.
    QElapsedTimer waited;
    waited.start();
    QImage image;
    while (image.isNull() && waited.elapsed() < 3000) {
        CP::yield();
        image = QApplication::clipboard()->image();
    }
    ASSERT_FALSE(image.isNull()) << "on " << QGuiApplication::platformName().toStdString();
    EXPECT_GE(image.width(), qtWidget(*run().pF)->width());
    EXPECT_GE(image.height(), qtWidget(*run().pF)->height());
}

TEST_F(FrameCopy, ScreenIsGrayedWhereTheWindowSystemGivesNoPictureOfIt)
{
    const bool wayland = QGuiApplication::platformName().startsWith("wayland");
    QMenu* copy = copyMenu();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->actions().at(1)->isEnabled(), !wayland);
}

}  // namespace
