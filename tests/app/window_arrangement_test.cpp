/*
 * Checks that the Graphics, Results and System windows are laid out again whenever the frame
 * changes, and that their pictures survive it. FrameLayout resizes, minimises, records and goes
 * full screen with a live program and compares window geometry. Relaid compares pixels between a
 * run whose frame was resized and runs started afresh on the matching layout. The last tests need
 * no program and call the layout functions directly with fixed measures. In the live tests events
 * have to be processed after a change to the frame before geometry is read.
 */
#include "app/commands.h"
#include "app/recording.h"
#include "app/run_loop.h"
#include "app/window_arrangement.h"
#include "boltzmann/simulation.h"
#include "einstein/simulation.h"
#include "entropy/simulation.h"
#include "platform/cp.h"
#include "platform/qt/qt_access.h"
#include "program_fixture.h"
#include "resources/menu_ids.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

// The child windows follow the frame: resized, full screen, arranged again.
namespace {

// Holds both the outer rectangle in the frame's area and the client size, so comparing two of them
// notices a moved window as well as one whose inside changed.
struct Placed {
    QRect outer;
    QSize client;
    friend bool operator==(const Placed&, const Placed&) = default;
};

// The parameter is true for the Boltzmann simulation and false for entropy.
class FrameLayout : public ProgramFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        buildProgram();
        selectSimulation(GetParam() ? boltzmannSimulation() : entropySimulation());
        setUpSimulation();
        settle();
    }
    static void settle()
    {
        // Handling one event can post others, such as the child windows' own resizes after the
        // frame's, so a single round might leave the layout half done.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    static QWidget* frame() { return qtWidget(*run().pF); }
    // The order Graphics, Results, System is relied on by index: start[0] is the Graphics window,
    // start[2] the System window, and startPlaces gives its places in the same order.
    static std::array<CPWindow*, 3> windows() { return {run().pG, run().pT, run().pS}; }
    static std::array<Placed, 3> placed()
    {
        std::array<Placed, 3> p;
        for (std::size_t i = 0; i < 3; ++i)
            p[i] = {qtWidget(*windows()[i])->geometry(),
                    QSize(windows()[i]->clientSize().width, windows()[i]->clientSize().height)};
        return p;
    }
    static void expectAllWholeInside()
    {
        const CPSize a = run().pF->clientAreaSize();
        const QRect area(0, 0, a.width, a.height);
        for (CPWindow* w : windows()) {
            // The geometry is relative to the area that holds the windows, which is why the area's
            // rectangle starts at 0,0.
            const QRect g = qtWidget(*w)->geometry();
            EXPECT_TRUE(area.contains(g)) << w->title() << " at " << g.x() << "," << g.y() << " " << g.width()
                                          << "x" << g.height() << " in " << a.width << "x" << a.height;
            // Lying inside the area is not enough: a window squeezed down to its title would pass
            // that check too.
            EXPECT_GT(w->clientSize().height, 20) << w->title() << " keeps more than its caption";
            EXPECT_GT(w->clientSize().width, 20) << w->title();
        }
    }
};

TEST_P(FrameLayout, ASmallerFrameKeepsAllThreeWindowsWholeAndArrangeRestoresTheStartLayout)
{
    const std::array<Placed, 3> start = placed();
    const QSize startSize = frame()->size();
    // Today's start layout: the Graphics window at the corner, Results at the right, System below.
    EXPECT_EQ(start[0].outer.topLeft(), QPoint(0, 0));
    EXPECT_EQ(start[0].client, QSize(run().layout.gWindowWidth, run().layout.gWindowHeight));
    EXPECT_EQ(start[2].client, QSize(run().layout.sWindowWidth, run().layout.sWindowHeight));

    // The sizes go down and up again, so a layout must also grow out of a smaller one and not just
    // shrink.
    for (QSize size : {QSize(1000, 600), QSize(640, 400), QSize(1000, 760)}) {
        frame()->resize(size);
        settle();
        SCOPED_TRACE(size.width());
        expectAllWholeInside();
    }

    // Back at the start size the start layout stands again; a window moved by hand goes
    // back with Arrange windows.
    frame()->resize(startSize);
    settle();
    EXPECT_EQ(placed(), start);
    // Moves the Results window and puts it on top, so Arrange windows has both a place and a
    // stacking order to restore.
    qtWidget(*run().pT)->move(40, 50);
    run().pT->activate();
    ASSERT_TRUE(run().menuP->choose(idArrange));
    settle();
    EXPECT_EQ(placed(), start);
    EXPECT_TRUE(run().pG->isActive()) << "the Graphics window on top again";
}

TEST_P(FrameLayout, F11PutsTheFrameOnTheWholeScreenAndBack)
{
    EXPECT_FALSE(run().pF->isFullScreen());
    EXPECT_FALSE(run().menuP->isItemChecked(idFullScreen));
    QTest::keyClick(frame(), Qt::Key_F11);
    settle();
    EXPECT_TRUE(run().pF->isFullScreen());
    EXPECT_TRUE(frame()->isFullScreen());
    EXPECT_TRUE(run().menuP->isItemChecked(idFullScreen));
    // The frame has to cover the whole screen exactly, so the flags above cannot pass for a frame
    // that merely has the state set.
    EXPECT_EQ(frame()->geometry(), frame()->screen()->geometry());
    expectAllWholeInside();

    QTest::keyClick(frame(), Qt::Key_F11);
    settle();
    EXPECT_FALSE(run().pF->isFullScreen());
    EXPECT_FALSE(frame()->isFullScreen());
    EXPECT_FALSE(run().menuP->isItemChecked(idFullScreen));
}

TEST_P(FrameLayout, AMinimisedWindowKeepsItsPlaceAndComesBackInTheLayout)
{
    // The child windows are subwindows of a QMdiArea, and the cast gives access to their minimised
    // state and position.
    auto* system = static_cast<QMdiSubWindow*>(qtWidget(*run().pS));
    const QPoint at = system->pos();
    system->showMinimized();
    settle();
    ASSERT_TRUE(system->isMinimized());
    EXPECT_EQ(system->pos(), at) << "its caption where it stood, not at the foot of the area";

    frame()->resize(QSize(1000, 600));
    settle();
    // Taken after the resize, from the layout then in force; index 2 is the System window. The
    // minimised window must already stand at this place, and must take the client size when shown
    // normally.
    const WindowPlace place = startPlaces(run().layout, systemMeasures())[2];
    EXPECT_EQ(system->pos(), QPoint(place.position.x, place.position.y)) << "moved with the layout";
    system->showNormal();
    settle();
    EXPECT_EQ(system->pos(), QPoint(place.position.x, place.position.y));
    EXPECT_EQ(run().pS->clientSize(), place.client) << "the size the layout gave it while minimised";
    expectAllWholeInside();
}

TEST_P(FrameLayout, ARecordingKeepsTheCanvasesTheirSizeUntilItEnds)
{
    // A copy, since run().layout is replaced when the frame is laid out again and a reference
    // would compare the layout with itself.
    const Layout screen = run().layout;
    const std::string path = ::testing::TempDir() + "frame-layout.gif";
    ASSERT_TRUE(startRecording(path));
    frame()->resize(QSize(1000, 600));
    settle();
    EXPECT_EQ(run().layout, screen) << "the pictures keep their size";
    expectAllWholeInside();
    // The resize made during the recording takes effect here: until now the layout stayed the old
    // one, and ending the recording lays the windows out for the smaller frame.
    endRecording(RecordingEnd::stopped);
    settle();
    EXPECT_LT(run().layout.gWindowHeight, screen.gWindowHeight) << "laid out for the frame once it has ended";
    EXPECT_TRUE(clientsFit(run().layout, run().pF->clientAreaSize(), systemMeasures()));
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(BothSimulations, FrameLayout, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Boltzmann" : "Entropy"; });

// A frame resized in the middle of a run: its windows are drawn for the layout of the new
// client area exactly as a program started on a screen of that layout draws them, and go
// on so; back at the start size they are the start layout's pictures, pixel for pixel.
struct RelaidCase {
    const char* name;
    const Simulation& (*simulation)();
    int periods;  // before the resize; as many again after it
    bool splitView = false;
    int runs = 1;            // an ensemble's
    bool boltzmannViews = false;  // the log scale, the theory and the energy levels
};

class Relaid : public ProgramFixture, public ::testing::WithParamInterface<RelaidCase> {
protected:
    using Pictures = std::array<PixelBuffer, 3>;
    // Starts a run the same way each time, so that two programs differ just in the screen size
    // given. The views and the ensemble are set before reset and start, so the run begins with
    // them in place.
    void startRun(int screenW, int screenH)
    {
        buildProgram(screenW, screenH, 7);
        selectSimulation(GetParam().simulation());
        setUpSimulation();
        if (GetParam().splitView) ASSERT_TRUE(run().menuP->choose(idSplitView));
        if (GetParam().boltzmannViews)
            for (int item : {idLogScale, idTheory, idLevel}) ASSERT_TRUE(run().menuP->choose(item));
        if (GetParam().runs > 1) {
            // As Ensemble... makes one: the panel's rows fitted to its labels.
            run().ensembleRuns = GetParam().runs;
            run().pT->canvas().clear();
            run().simulation->fitPanelText(run());
        }
        reset();
        start();
    }
    static void periods(int n)
    {
        // Does the work of up to n periods directly, without the program's loop, and stops early
        // if the run leaves the running state.
        for (int i = 0; i < n && run().state == running; ++i) periodWork(nullptr, nullptr);
    }
    static void resizeFrame(QSize size)
    {
        qtWidget(*run().pF)->resize(size);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The pictures come in the order of the window names in expectSame's message, and are kept
    // past teardownProgram to be compared with those of a later program.
    static Pictures pictures()
    {
        return {run().pG->canvas().pixels(), run().pT->canvas().pixels(), run().pS->canvas().pixels()};
    }
    static void expectSame(const Pictures& a, const Pictures& b)
    {
        for (std::size_t i = 0; i < a.size(); ++i) {
            // The sizes are asserted first, because the pixel loop below uses the bounds of a for
            // both pictures. Differing pixels are counted, so a mismatch gives one message per
            // window and not one per pixel.
            ASSERT_EQ(a[i].width(), b[i].width()) << i;
            ASSERT_EQ(a[i].height(), b[i].height()) << i;
            int differing = 0;
            for (int y = 0; y < a[i].height(); ++y)
                for (int x = 0; x < a[i].width(); ++x) differing += a[i].pixel(x, y) != b[i].pixel(x, y);
            EXPECT_EQ(differing, 0) << "window " << i << " (Graphics, Results, System)";
        }
    }
};

// Three programs are compared. The first runs n periods, is made smaller, runs n more and is put
// back to its start size. The second starts on the small layout and must match after n and 2n
// periods; the third starts on the full layout and must match after 2n. With n = 40 the pictures
// are taken at 40 and 80 periods.
TEST_P(Relaid, ASmallerFrameDrawsTheWindowsAsAStartOnThatLayoutDoes)
{
    const int n = GetParam().periods;
    startRun(1024, 768);
    const Layout screen = run().layout;
    const QSize startSize = qtWidget(*run().pF)->size();
    periods(n);
    resizeFrame(QSize(1000, 600));
    const Layout small = run().layout;
    // Without a smaller layout the comparisons below would prove nothing, so the test stops here
    // in that case.
    ASSERT_LT(small.gWindowHeight, screen.gWindowHeight);
    EXPECT_TRUE(clientsFit(small, run().pF->clientAreaSize(), systemMeasures()));
    for (CPWindow* w : {run().pG, run().pT, run().pS})
        EXPECT_EQ(w->clientSize(), CPSize(w->canvas().width(), w->canvas().height())) << w->title() << " shown whole";
    const Pictures relaid = pictures();
    periods(n);
    const Pictures relaidLater = pictures();
    resizeFrame(startSize);
    EXPECT_EQ(run().layout, screen);
    const Pictures back = pictures();
    // The program's state is reached through the one run(), so a program is taken down before the
    // next is started.
    teardownProgram();

    // A layout remembers the screen size it was made for, which lets a fresh start reproduce the
    // layout that the resize arrived at.
    startRun(small.screenWidth, small.screenHeight);
    ASSERT_EQ(run().layout, small);
    periods(n);
    expectSame(relaid, pictures());
    periods(n);
    expectSame(relaidLater, pictures());
    teardownProgram();

    startRun(1024, 768);
    periods(2 * n);
    expectSame(back, pictures());
}

// With the default sizes a Boltzmann period is one step and the mean starts at 500, so 700 periods
// put the resize after the mean has begun. The second 700 end at 1400, well before the limit of
// 5000.
INSTANTIATE_TEST_SUITE_P(
    Simulations, Relaid,
    ::testing::Values(RelaidCase{"EntropyTimeCurves", entropySimulation, 40},
                      RelaidCase{"EntropySplitDistribution", entropySimulation, 40, true},
                      RelaidCase{"BoltzmannWithItsMeanAndFit", boltzmannSimulation, 700},
                      RelaidCase{"Einstein", einsteinSimulation, 40},
                      RelaidCase{"EntropyEnsemble", entropySimulation, 40, false, 20},
                      RelaidCase{"BoltzmannEnsembleOnTheLogScaleWithTheoryAndLevels", boltzmannSimulation, 700,
                                 false, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The layout for a client area, with measures of a common style.
TEST(LayoutForArea, TheScreensLayoutStandsWhereItFitsAndOthersFitWhole)
{
    const WindowMeasures m{4, 4, 18, 22};
    const Layout screen = layoutForScreen(1024, 768, m);
    // The client area the screen's layout was made for, and a few pixels less, in
    // which its windows' client areas still lie whole.
    const CPSize made(screen.fWindowWidth - 2 * m.cxFrame,
                      screen.fWindowHeight - 2 * m.cyFrame - m.cyCaption - m.cyMenu);
    ASSERT_TRUE(clientsFit(screen, made, m));
    EXPECT_EQ(layoutForArea(screen, made, m), screen);
    EXPECT_EQ(layoutForArea(screen, CPSize(made.width - 1, made.height), m), screen);

    // Takes the furthest right and bottom edges of the windows' outer boxes and tests whether both
    // lie within the area.
    const auto wholeIn = [&](const Layout& k, CPSize area) {
        CPSize e(0, 0);
        for (const WindowPlace& p : startPlaces(k, m)) {
            const CPSize o = outerSize(p.client, m);
            e = CPSize(std::max(e.width, p.position.x + o.width), std::max(e.height, p.position.y + o.height));
        }
        return e.width <= area.width && e.height <= area.height;
    };
    // Lower, full screen (taller), narrower and lower: the largest layout that fits whole,
    // as wide as the screen's where the area is as wide as the one it was made for.
    for (CPSize area : {CPSize(1000, 550), CPSize(1024, 743), CPSize(700, 550)}) {
        SCOPED_TRACE(std::to_string(area.width) + "x" + std::to_string(area.height));
        const Layout l = layoutForArea(screen, area, m);
        EXPECT_TRUE(wholeIn(l, area));
        // Shows that the layout is the largest one: made for a screen 4 pixels higher, it would no
        // longer fit. For a narrower area the same is tested with a wider screen below.
        EXPECT_FALSE(wholeIn(layoutForScreen(l.screenWidth, l.screenHeight + 4, m), area));
        if (area.width >= made.width)
            EXPECT_EQ(l.screenWidth, screen.screenWidth);
        else
            EXPECT_FALSE(wholeIn(layoutForScreen(l.screenWidth + 82, l.screenHeight, m), area));
        // Compares two truths: the Graphics window is higher than in the screen's layout exactly
        // when the area is higher than the one that layout was made for.
        EXPECT_EQ(l.gWindowHeight > screen.gWindowHeight, area.height > made.height);
    }
    // No smaller than a 640x480 screen's layout, no larger than a 3840x2160 screen's.
    EXPECT_EQ(layoutForArea(screen, CPSize(300, 200), m), layoutForScreen(640, 480, m));
    EXPECT_EQ(layoutForArea(screen, CPSize(9000, 5000), m), layoutForScreen(3840, 2160, m));
}

TEST(StartPlaces, NoWindowCoversAnothersClientArea)
{
    const WindowMeasures m{4, 4, 18, 22};
    const Layout l = layoutForScreen(1024, 768, m);
    const auto places = startPlaces(l, m);
    // The client rectangle lies inside the outer box, moved right by the border and down by the
    // border and caption.
    const auto client = [&](std::size_t i) {
        const WindowPlace& p = places[i];
        return QRect(p.position.x + m.cxFrame, p.position.y + m.cyCaption + m.cyFrame, p.client.width, p.client.height);
    };
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            // A window's outer box naturally covers its own client area. The other 6 ordered pairs
            // are tested, as i over j and j over i are different questions; borders and captions
            // may overlap one another.
            if (i == j) continue;
            const CPSize o = outerSize(places[i].client, m);
            const QRect outer(places[i].position.x, places[i].position.y, o.width, o.height);
            EXPECT_FALSE(outer.intersects(client(j))) << i << " over " << j;
        }
}

TEST(FittedPlace, ShrinksWithTheAreaAndNeverGrows)
{
    const WindowPlace start{CPPosition(600, 0), CPSize(200, 300)};
    // The outer size exceeds the client by 10 in width and 30 in height, and these borders are not
    // scaled.
    const CPSize outer(210, 330), needed(820, 600);
    // A larger area: the start place.
    const WindowPlace same = fittedPlace(start, outer, needed, CPSize(1600, 1200));
    EXPECT_EQ(same.position, start.position);
    EXPECT_EQ(same.client, start.client);
    // Half the width: half the position and the outer width; the height stays.
    const WindowPlace half = fittedPlace(start, outer, needed, CPSize(410, 600));
    EXPECT_EQ(half.position, CPPosition(300, 0));
    // The area is 410 wide where 820 is needed, a factor of one half: the position 600 becomes 300
    // and the outer width 210 becomes 105. Taking off the unscaled 10 leaves a client 95 wide, and
    // the right edge at 405 stays within 410.
    EXPECT_EQ(half.client, CPSize(105 - 10, 300));
    EXPECT_LE(half.position.x + 105, 410);
}

}  // namespace
