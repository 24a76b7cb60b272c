/*
 * Exercises modal dialogs built from named resources: the conversion of dialog units to pixels,
 * the ways a dialog closes, its layout and placement, and the caption it can draw for itself.
 * showModal gives control back after the dialog has closed, so a test plays the user from a hook
 * that runs while the dialog is on screen. The hook presses a button, sends a key or closes the
 * window, and the resulting id comes back as showModal's return value. The hook and the caption
 * setting are static state shared by all dialogs, so they have to be put back after use.
 */
#include "frame_fixture.h"

#include "platform/cp.h"
#include "platform/cp_modal_dialog.h"
#include "platform/qt/qt_dialog_caption.h"
#include "platform/qt/qt_dialog_units.h"
#include "platform/resource.h"
#include "platform/qt/qt_access.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DialogTest : public FrameFixture {
protected:
    void TearDown() override
    {
        // The hook is static and outlives the test that set it, while its lambdas hold references
        // to that test's locals. Without this reset a dialog shown by a later test could call into
        // a stack frame that is gone.
        CPModalDialog::setShowHookForTests(nullptr);
        FrameFixture::TearDown();
    }
};

TEST(DialogUnits, AQuarterOfTheAverageWidthAndAnEighthOfTheHeightRounded)
{
    // With an average width of 7 and a height of 13, x is du * 7 / 4 and y is du * 13 / 8, rounded
    // to the nearest pixel. For 10 units that is 17.5, so 18, and 16.25, so 16.
    const QtDialogUnits units(7, 13);
    struct Case {
        int du, x, y;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{4, 7, 7}, Case{8, 14, 13}, Case{10, 18, 16}, Case{29, 51, 47},
                          Case{64, 112, 104}, Case{161, 282, 262}, Case{1, 2, 2}, Case{3, 5, 5}}) {
        EXPECT_EQ(units.toPixelsX(c.du), c.x) << c.du;
        EXPECT_EQ(units.toPixelsY(c.du), c.y) << c.du;
    }
    // Width and height are rounded on their own, not taken as the distance between rounded edges.
    // 45 units are 78.75, so 79; the edges at 10 and 55 units would round to 18 and 96 and give
    // 78.
    EXPECT_EQ(units.toPixels(10, 10, 45, 14), QRect(18, 16, 79, 23));
}

TEST(DialogUnits, MissingFaceFallsBackToDejaVuSansOfTheSameSize)
{
    const QFont font = QtDialogUnits::dialogFont("No Such Face At All", 8);
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pointSize(), 8);
    // The pixel sizes depend on the fonts installed, so they are just required to be positive,
    // which is enough to rule out units that turn all lengths into 0.
    const QtDialogUnits units(font);
    EXPECT_GT(units.averageCharWidth(), 0);
    EXPECT_GT(units.charHeight(), 0);
}

// The hook has to be installed before showModal, which does not come back until the dialog is
// closed; the callback must therefore close it. The hook stays set afterwards, until the next call
// or TearDown replaces it.
int showWithUser(CPModalDialog& dialog, CPWindowBase* parent, std::function<void(CPModalDialog&)> user)
{
    CPModalDialog::setShowHookForTests(std::move(user));
    return dialog.showModal(parent);
}

// sendEvent delivers straight away and takes no ownership, so both events can live on the stack.
// The press may already close the dialog, yet the release still goes to the same widget, so w must
// outlive the closing.
void sendKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// One way to end a dialog and the id showModal must return for it. Pressing a button gives that
// button's id; Escape and closing the window give 2, the same as Cancel, and Return in EQUILBOX
// gives 1 like its button.
struct CloseCase {
    const char* resource;
    std::function<void(CPModalDialog&)> user;
    int result;
};

TEST_F(DialogTest, ClosedByEachButtonByEscapeOrFromTheTitleBar)
{
    makeFrame();
    CPWindow& parent = addWindow("Graphics", {300, 200}, {0, 0});
    const std::vector<CloseCase> cases = {
        {"EQUILBOX", [](CPModalDialog& d) { d.pressButton(1); }, 1},
        {"EQUILBOX", [](CPModalDialog& d) { sendKey(qtDialog(d), Qt::Key_Escape); }, 2},
        {"EQUILBOX", [](CPModalDialog& d) { sendKey(qtDialog(d), Qt::Key_Return); }, 1},
        {"ABOUT_DIALOG", [](CPModalDialog& d) { d.pressButton(1); }, 1},
        {"ABOUT_DIALOG", [](CPModalDialog& d) { sendKey(qtDialog(d), Qt::Key_Escape); }, 2},
        {"CP_INPUTDIALOG", [](CPModalDialog& d) { d.pressButton(1); }, 1},
        {"CP_INPUTDIALOG", [](CPModalDialog& d) { d.pressButton(2); }, 2},
        {"CP_INPUTDIALOG", [](CPModalDialog& d) { qtDialog(d)->close(); }, 2},
        {"CP_INPUTDIALOG", [](CPModalDialog& d) { sendKey(qtDialog(d), Qt::Key_Escape); }, 2},
    };
    for (const CloseCase& c : cases) {
        CPModalDialog dialog(c.resource);
        bool wasVisible = false;
        const int result = showWithUser(dialog, &parent, [&](CPModalDialog& d) {
            // Taken inside the hook because the dialog is hidden again by the time showModal
            // returns. It also proves that the hook ran at all, since the flag starts as false.
            wasVisible = qtDialog(d)->isVisible() && qtDialog(d)->isModal();
            c.user(d);
        });
        EXPECT_EQ(result, c.result) << c.resource;
        EXPECT_TRUE(wasVisible) << c.resource;
        // Closing hides the widget but does not destroy it, so it can still be asked while the
        // CPModalDialog lives.
        EXPECT_FALSE(qtDialog(dialog)->isVisible()) << c.resource;
    }
}

TEST_F(DialogTest, ADialogCanBeShownAgainAndWithoutAParent)
{
    CPModalDialog dialog("EQUILBOX");
    int shown = 0;
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        ++shown;
        d.pressButton(1);
    });
    EXPECT_EQ(dialog.showModal(nullptr), 1);
    EXPECT_EQ(dialog.showModal(nullptr), 1);
    EXPECT_EQ(shown, 2);
}

// Refuses button 1 twice and accepts it from the third press on. A false from acceptButton leaves
// the dialog on screen with no result; a true lets it close with the id of the button.
class KeepOpen : public CPModalDialog {
public:
    KeepOpen() : CPModalDialog("CP_INPUTDIALOG") {}
    int refusals = 0;

protected:
    bool acceptButton(int id) override
    {
        if (id == 1 && refusals < 2) {
            ++refusals;
            return false;
        }
        return true;
    }
};

TEST_F(DialogTest, ASubclassMayKeepTheDialogOpenForAButton)
{
    KeepOpen dialog;
    int stillOpen = 0;
    // The first two presses raise refusals to 1 and 2 and find the dialog still visible, so
    // stillOpen reaches 2. The third press finds refusals at 2, is accepted, and ends showModal
    // with 1.
    CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
        d.pressButton(1);
        stillOpen += qtDialog(d)->isVisible();
        d.pressButton(1);
        stillOpen += qtDialog(d)->isVisible();
        d.pressButton(1);
    });
    EXPECT_EQ(dialog.showModal(nullptr), 1);
    EXPECT_EQ(stillOpen, 2);
    EXPECT_EQ(dialog.refusals, 2);
}

// Finds the first push button or label below the dialog whose text matches exactly. Widgets of
// other kinds are passed over, and the result is null when nothing matches, so callers assert on
// it before use.
QWidget* child(CPModalDialog& d, const QString& text)
{
    for (QWidget* w : qtDialog(d)->findChildren<QWidget*>()) {
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->text() == text) return b;
        if (auto* l = qobject_cast<QLabel*>(w); l && l->text() == text) return l;
    }
    return nullptr;
}

TEST_F(DialogTest, EquilibriumNoticeIsLaidOutInDialogUnitsOfItsFont)
{
    CPModalDialog notice("EQUILBOX");
    // The units come from the dialog's own font, so the expected pixels follow whatever font was
    // really chosen on this machine.
    const QtDialogUnits units(qtDialog(notice)->font());
    EXPECT_EQ(notice.title(), "Equilibrium now");
    // As high as laid out; as wide, or wider where its title would not fit the caption.
    EXPECT_EQ(qtDialog(notice)->height(), units.toPixelsY(29));
    EXPECT_GE(qtDialog(notice)->width(), units.toPixelsX(64));
    QFont captionFont = QApplication::font();
    captionFont.setBold(true);
    // The title is measured in bold, which runs wider than the regular face, and must leave more
    // than 32 pixels over. This is why the width above has just a lower bound while the height is
    // exact.
    EXPECT_GT(qtDialog(notice)->width(), QFontMetrics(captionFont).horizontalAdvance("Equilibrium now") + 32);
    auto* button = qobject_cast<QPushButton*>(child(notice, "Continue>"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isDefault());
    // The button keeps its laid-out place and size even where the title has made the dialog wider.
    EXPECT_EQ(button->geometry(), units.toPixels(10, 10, 45, 14));
    const Qt::WindowFlags flags = qtDialog(notice)->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint) << "no system menu";
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
}

// A title bar with its close button; the icon beside the name in bold and the version; the
// description below.
TEST_F(DialogTest, AboutBoxHasItsTitleIconNameAndTexts)
{
    CPModalDialog about("ABOUT_DIALOG");
    const Qt::WindowFlags flags = qtDialog(about)->windowFlags();
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(about.title(), "About Entropy Simulation");
    const QtDialogUnits units(qtDialog(about)->font());
    EXPECT_EQ(qtDialog(about)->height(), units.toPixelsY(161));
    QList<QLabel*> labels = qtDialog(about)->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 4u);
    // findChildren returns labels in the order of the object tree, which says nothing about their
    // place on screen. Sorting by the top edge makes the indexes below mean first to last from
    // above.
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    EXPECT_FALSE(labels[0]->pixmap().isNull()) << "the icon";
    // A pixmap's height counts device pixels, so it is divided by the pixel ratio to compare with
    // layout pixels. The icon is a square that fits 24 by 24 units: at 7 by 13 that is 42 by 39,
    // so its side would be 39.
    EXPECT_EQ(labels[0]->pixmap().height() / labels[0]->pixmap().devicePixelRatio(),
              std::min(units.toPixelsX(24), units.toPixelsY(24)));
    EXPECT_EQ(labels[1]->text(), "Entropy Simulation");
    EXPECT_TRUE(labels[1]->font().bold());
    // The version line and the description are the program's to fill in.
    EXPECT_EQ(labels[2], qtControl(about, aboutVersionId));
    EXPECT_EQ(labels[3], qtControl(about, aboutDescriptionId));
    EXPECT_FALSE(labels[3]->font().bold());
    for (QLabel* l : labels) EXPECT_TRUE(l->alignment() & Qt::AlignLeft);
    auto* ok = qobject_cast<QPushButton*>(child(about, "OK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), units.toPixels(50, 141, 50, 14));
}

TEST_F(DialogTest, InputDialogControlsAreReachableByTheirIds)
{
    CPModalDialog input("CP_INPUTDIALOG");
    EXPECT_TRUE(qtDialog(input)->windowFlags() & Qt::WindowCloseButtonHint);
    input.setTitle("Select delayed motion");
    // The leading line break is part of the text and must come back unchanged from controlText.
    input.setControlText(13002, "\nRelative speed (1..100)");
    input.setControlText(13001, "100");
    EXPECT_EQ(input.title(), "Select delayed motion");
    EXPECT_EQ(input.controlText(13002), "\nRelative speed (1..100)");
    EXPECT_EQ(input.controlText(13001), "100");
    EXPECT_EQ(input.controlText(1), "OK");
    EXPECT_EQ(input.controlText(2), "Cancel");
    EXPECT_EQ(input.controlText(4711), "");
    EXPECT_EQ(input.resourceName(), "CP_INPUTDIALOG");
}

TEST_F(DialogTest, DialogIsPlacedRelativeToTheParentsClientArea)
{
    makeFrame({700, 500}, {0, 0});
    CPWindow& parent = addWindow("Graphics", {300, 200}, {40, 30});
    // Lets pending events run first, so that the sub-window has its final geometry before the
    // dialog is placed against it.
    CP::yield();
    CPModalDialog notice("EQUILBOX");
    const QtDialogUnits units(qtDialog(notice)->font());
    QPoint at;
    showWithUser(notice, &parent, [&](CPModalDialog& d) {
        at = qtDialog(d)->pos();
        d.pressButton(1);
    });
    const QWidget* client = static_cast<QMdiSubWindow*>(qtWidget(parent))->widget();
    // The offset of 17 by 30 units counts from the corner of the widget inside the sub-window, not
    // from the sub-window's frame. mapToGlobal is needed because the position of a top-level
    // dialog is in screen coordinates.
    EXPECT_EQ(at, client->mapToGlobal(QPoint(0, 0)) + QPoint(units.toPixelsX(17), units.toPixelsY(30)));
}

// Where the window system's title bars would offer minimise (Qt's own under Wayland), a
// dialog draws its own: the title, a close button where it has a system menu, nothing
// else, and its controls below it as laid out.
TEST_F(DialogTest, OwnTitleBarsOfferOnlyToCloseAndLeaveAsCancel)
{
    // The setting is switched before any dialog is made here, and the unused ones are dropped
    // after it, so that the loop works with dialogs built under the new setting.
    QtDialogCaption::setUsedForTests(true);
    CPModalDialog::dropUnusedDialogs();
    struct Case {
        const char* resource;
        bool closable;
    };
    for (const Case& c : {Case{"CP_INPUTDIALOG", true}, Case{"EQUILBOX", false}}) {
        SCOPED_TRACE(c.resource);
        CPModalDialog dialog(c.resource);
        dialog.setTitle("Select sizes");
        QDialog* window = qtDialog(dialog);
        EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        auto* caption = window->findChild<QtDialogCaption*>();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->title(), "Select sizes");
        EXPECT_EQ(caption->closeButton() != nullptr, c.closable);
        const QtDialogUnits units(window->font());
        auto* button = qobject_cast<QPushButton*>(child(dialog, c.closable ? "OK" : "Continue>"));
        ASSERT_NE(button, nullptr);
        // QRect::bottom is top + height - 1, so for a caption of 30 pixels at the top it is 29,
        // and a button starting at 30 passes.
        EXPECT_GE(button->y(), caption->geometry().bottom());
        if (c.closable) {
            // The click goes through the caption's own button rather than QDialog::close, and has
            // to end in the same result as Cancel, 2.
            const int result = showWithUser(dialog, nullptr, [](CPModalDialog& d) {
                qtDialog(d)->findChild<QtDialogCaption*>()->closeButton()->click();
            });
            EXPECT_EQ(result, 2);
        }
    }
    // nullopt takes the override away, which differs from false: false would force the own caption
    // off. The dialogs made with it are dropped again for the tests that follow.
    QtDialogCaption::setUsedForTests(std::nullopt);
    CPModalDialog::dropUnusedDialogs();
}

}  // namespace
