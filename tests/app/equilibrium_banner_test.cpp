/*
 * Runs the whole program through gmain once for each screen size and examines the pause dialog
 * from inside the show hook. A scripted user seeds the random numbers, selects the simulation,
 * turns on the stop at equilibrium, starts, waits until the run is closed and exits. The hook
 * presses the button at each showing, so that the run can go on. Screen size and hook have to be
 * in place before gmain starts.
 */
#include "app/run_loop.h"
#include "program_fixture.h"
#include "scripted_user.h"

#include "platform/qt/qt_access.h"
#include "platform/text_renderer.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>

namespace {

// The pause at the equilibrium split as each screen shows it: the small notice over the
// Graphics window up to 1024x768, above that a one-line banner in the Results window's
// text size, in the System window below the row of cells.
class EquilibriumBannerTest : public ProgramFixture {
protected:
    void TearDown() override
    {
        // The hook refers to local variables of the test body, so it must not outlive the test.
        CPModalDialog::setShowHookForTests(nullptr);
        ProgramFixture::TearDown();
    }
};

struct Screen {
    int width, height;
    const char* dialog;
};

TEST_F(EquilibriumBannerTest, ThePauseShowsTheNoticeOrABannerThatCoversNothingDrawn)
{
    // 1366x768 is wider than 1024x768 but no higher, and still expects the small notice.
    for (const Screen s : {Screen{1024, 768, "EQUILBOX"}, Screen{1366, 768, "EQUILBOX"},
                           Screen{1920, 1080, "EQUILBANNER"}, Screen{3840, 2160, "EQUILBANNER"}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        CPWindow::setScreenSize(s.width, s.height);
        resetRun();
        cpclock::setFastForTests(true);
        int shown = 0;
        CPModalDialog::setShowHookForTests([&](CPModalDialog& d) {
            // Only the first showing is examined; later ones are just answered.
            if (shown++ == 0) {
                EXPECT_EQ(d.resourceName(), s.dialog);
                if (d.resourceName() == "EQUILBANNER") {
                    const QDialog* banner = qtDialog(d);
                    const QWidget* system = static_cast<QMdiSubWindow*>(qtWidget(*run().pS))->widget();
                    // The dialog's position is global, so it is mapped into the System window's
                    // inner widget, whose coordinates the checks below use.
                    const QRect box(system->mapFromGlobal(banner->pos()), banner->size());
                    const Layout& l = run().layout;
                    EXPECT_TRUE(system->rect().contains(box)) << "within the System window";
                    EXPECT_GT(box.top(), l.sWindowHeight / 2 + l.half) << "below the cells";
                    auto* text = qobject_cast<QLabel*>(qtControl(d, 13003));
                    ASSERT_NE(text, nullptr);
                    EXPECT_EQ(text->font().pixelSize(), drawnSize(run().pT->canvas().font()));
                    EXPECT_LE(QFontMetrics(text->font()).horizontalAdvance(text->text()), text->width()) << "one line";
                    EXPECT_LE(QFontMetrics(text->font()).height(), text->height());
                    EXPECT_TRUE(qobject_cast<QPushButton*>(qtControl(d, 1))->isDefault());
                }
            }
            d.pressButton(1);
        });
        ScriptedUser user({[] { seedRandom(11); return true; }, [] { return run().sMenuP->choose(idSelKelvo); },
                           [] { return run().menuP->choose(idEquil); }, [] { return run().menuP->choose(idStart); },
                           [] { return run().state == closed; }, [] { return run().menuP->choose(idExit); }},
                          [] {
                              if (run().pF) run().pF->closeByUser();
                          });
        gmain();
        // The checks live in the hook, so without this the test would pass if the pause never
        // came.
        EXPECT_GT(shown, 0);
    }
}

}  // namespace
