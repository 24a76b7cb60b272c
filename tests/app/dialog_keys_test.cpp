#include "boltzmann/settings.h"
#include "entropy/settings.h"
#include "boltzmann/boltzmann.h"
#include "platform/qt/qt_access.h"
#include "platform/qt/qt_dialog_caption.h"
#include "program_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The input dialog as the user meets it, with the keys the window system passes on: the
// suite runs it offscreen, scripts/openbox-check.sh under openbox and
// scripts/wayland-check.sh under weston.
namespace {

struct Showing {
    std::string prompt;
    std::string field;
    Qt::WindowFlags flags;
};

class DialogKeys : public ProgramFixture {
protected:
    void SetUp() override
    {
        buildProgram();
        selectSimulation(boltzmannSimulation());
        setUpSimulation();
    }

    // At each showing of a dialog: what it shows, then the user's action on its widgets.
    void onShowing(std::vector<std::function<void(QDialog&, QLineEdit&)>> actions)
    {
        actions_ = std::move(actions);
        CPModalDialog::setShowHookForTests([this](CPModalDialog& d) {
            QDialog* dialog = qtDialog(d);
            auto* field = qobject_cast<QLineEdit*>(qtControl(d, 13001));
            auto* prompt = qobject_cast<QLabel*>(qtControl(d, 13002));
            shown_.push_back({prompt->text().toStdString(), field->text().toStdString(),
                              dialog->windowHandle() ? dialog->windowHandle()->flags() : dialog->windowFlags()});
            if (shown_.size() > actions_.size()) {
                ADD_FAILURE() << "shown again after the user left it";
                d.pressButton(2);
                return;
            }
            actions_[shown_.size() - 1](*dialog, *field);
        });
    }

    // The number typed, then Enter, which the field passes on to the dialog: Qt's Wayland
    // client ends on key events that reach a field without a seat (weston's headless
    // backend has none), so the text is put in as typing leaves it.
    static void typeAndOk(QDialog& dialog, QLineEdit& field, const char* text)
    {
        field.setText(QString::fromLatin1(text));
        QTest::keyClick(&dialog, Qt::Key_Return);
    }

    std::vector<std::function<void(QDialog&, QLineEdit&)>> actions_;
    std::vector<Showing> shown_;
};

TEST_F(DialogKeys, AnOkOutOfRangeTellsTheRangeAndEscapeThenLeavesTheSizesAsTheyWere)
{
    onShowing({[](QDialog& d, QLineEdit& f) { typeAndOk(d, f, "999"); },
               [](QDialog& d, QLineEdit&) { QTest::keyClick(&d, Qt::Key_Escape); }});
    ASSERT_TRUE(run().menuP->choose(idSizes));
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].prompt, "999 is not allowed: 20 to 400\nNumber of particles\n(20..400)");
    EXPECT_EQ(shown_[1].field, "999");
    EXPECT_EQ(boltzmannSettings().sizes.particles, 80);
    for (const Showing& s : shown_) {
        EXPECT_FALSE(s.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << "minimise or maximise offered";
        // Under Wayland Qt's own title bar would offer both whatever the flags say.
        if (QGuiApplication::platformName().startsWith("wayland"))
            EXPECT_TRUE(s.flags & Qt::FramelessWindowHint) << "Qt's title bar on Wayland";
    }
}

TEST_F(DialogKeys, ClosingTheDialogLeavesItAfterAnOkOutOfRange)
{
    onShowing({[](QDialog& d, QLineEdit& f) { typeAndOk(d, f, "5"); }, [](QDialog& d, QLineEdit&) { d.close(); }});
    ASSERT_TRUE(run().menuP->choose(idSizes));
    EXPECT_EQ(shown_.size(), 2u);
    EXPECT_EQ(boltzmannSettings().sizes.particles, 80);

    shown_.clear();
    // The periods of the run and of the mean's start follow, as the sizes fill them.
    const auto keepAndOk = [](QDialog& d, QLineEdit& f) {
        const std::string shown = f.text().toStdString();
        typeAndOk(d, f, shown.c_str());
    };
    onShowing({[](QDialog& d, QLineEdit& f) { typeAndOk(d, f, "120"); }, keepAndOk, keepAndOk});
    ASSERT_TRUE(run().menuP->choose(idSizes));
    EXPECT_EQ(boltzmannSettings().sizes.particles, 120);
    EXPECT_FALSE(boltzmannSettings().sizes.steps);
    EXPECT_FALSE(boltzmannSettings().sizes.meanStart);
}

}  // namespace
