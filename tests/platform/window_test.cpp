/*
 * Checks that the frame and its child windows have the sizes, positions, menus, captions and icon
 * the program counts on, and that canvas drawing reaches the screen. Each test that needs windows
 * makes the frame first, adds children to it and looks at the Qt widgets behind them through
 * qtWidget. Drawing changes only the canvas; CP::yield dispatches the events that paint it, so
 * pixels are read after a yield. Two helpers read them: grabbed renders one client area by itself,
 * while onScreen cuts it out of the whole frame, with any window lying above it.
 */
#include "frame_fixture.h"

#include "platform/cp.h"
#include "platform/system_metrics.h"
#include "platform/qt/qt_access.h"

#include <QAction>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class WindowTest : public FrameFixture {};

// The program's layout arithmetic, with the measures of our own windows.
struct Layout {
    // The letters g, t and s stand for the Graphics, Results and System windows, whose W and H are
    // client sizes. fW and fH are the outer size of the frame, tX is the left position of Results
    // and sY the top position of System.
    int gW, gH, tW, tH, sW, sH, fW, fH, tX, sY;
};

// Works in whole numbers, each division rounding down. A 640 x 480 screen gives a width of 7 * 82
// = 574 and a height of 480, so gW is 1722 / 4 = 430, gH is 240 and sH is 120. At 1024 x 768 the
// width is 12 * 82 = 984, gW is 738, gH is 384 and sH is 192.
Layout layoutFor(int screenW, int screenH)
{
    const int cx = GetSystemMetrics(SM_CXFRAME);
    const int cy = GetSystemMetrics(SM_CYFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const int menu = GetSystemMetrics(SM_CYMENU);
    const int width = screenW / 82 * 82;
    const int height = screenH / 4 * 4;
    Layout l{};
    l.gW = width * 3 / 4;
    l.gH = height / 2;
    l.tW = width - l.gW - cx / 2;
    l.tH = l.gH;
    l.sW = width;
    l.sH = height / 4;
    // Two borders belong to the frame and two to the System window, so the client area of the
    // frame is exactly as wide as System with its borders.
    l.fW = 4 * cx + l.sW;
    l.fH = 4 * cy + l.gH + l.sH + 3 * caption + menu;
    // Results and System each add two borders to their client width, so tX + tW = sW is what makes
    // their outer right edges meet.
    l.tX = l.sW - l.tW;
    // Counts the caption and one border of Graphics but not its second one, so System starts on
    // the lower border of Graphics.
    l.sY = l.gH + caption + cy;
    return l;
}

// Compares the metrics with real widgets, because the layout arithmetic is exact only if they
// describe these windows. The top margin of a child holds the border and the caption together,
// while the other three sides hold the border alone.
TEST_F(WindowTest, MetricsAreThoseOfOurChildWindowsAndMenuBar)
{
    makeFrame();
    CPWindow& w = addWindow("Graphics", {100, 50}, {0, 0});
    const QWidget* sub = qtWidget(w);
    const QMargins m = sub->contentsMargins();
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), m.left());
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), m.right());
    EXPECT_EQ(GetSystemMetrics(SM_CYFRAME), m.bottom());
    EXPECT_EQ(GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION), m.top());
    auto* main = static_cast<const QWidget*>(qtWidget(*frame));
    const QMenuBar* bar = main->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height(), GetSystemMetrics(SM_CYMENU));
    EXPECT_GT(GetSystemMetrics(SM_CYCAPTION), 0);
}

struct ScreenCase {
    int width, height;
};

class WorkedLayout : public WindowTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(WorkedLayout, ClientSizesAndOuterPositionsComeOutExact)
{
    // Fixes the screen size for the class, so the result does not depend on the display the tests
    // run on.
    CPWindow::setScreenSize(GetParam().width, GetParam().height);
    ASSERT_EQ(CPWindow::screenWidth(), GetParam().width);
    ASSERT_EQ(CPWindow::screenHeight(), GetParam().height);
    const Layout l = layoutFor(CPWindow::screenWidth(), CPWindow::screenHeight());
    const int cx = GetSystemMetrics(SM_CXFRAME);
    const int cy = GetSystemMetrics(SM_CYFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const int menuBar = GetSystemMetrics(SM_CYMENU);

    // The frame takes an outer size, the children below take client sizes.
    makeFrame({l.fW, l.fH}, {0, 0});
    CPWindow& g = addWindow("Graphics", {l.gW, l.gH}, {0, 0});
    CPWindow& t = addWindow("Results", {l.tW, l.tH}, {l.tX, 0});
    CPWindow& s = addWindow("System", {l.sW, l.sH}, {0, l.sY});
    g.activate();
    // Lets pending events run, so that geometry and activation have settled before they are read.
    CP::yield();

    EXPECT_EQ(frame->outerSizeForTests(), CPSize(l.fW, l.fH));
    EXPECT_EQ(qtWidget(*frame)->pos(), QPoint(0, 0));
    // What remains of the outer size after two borders each way, one caption and the menu bar.
    EXPECT_EQ(frame->clientAreaSizeForTests(), CPSize(l.fW - 2 * cx, l.fH - 2 * cy - caption - menuBar));

    EXPECT_EQ(g.clientSize(), CPSize(l.gW, l.gH));
    EXPECT_EQ(t.clientSize(), CPSize(l.tW, l.tH));
    EXPECT_EQ(s.clientSize(), CPSize(l.sW, l.sH));
    EXPECT_EQ(g.outerPosition(), CPPosition(0, 0));
    EXPECT_EQ(t.outerPosition(), CPPosition(l.tX, 0));
    EXPECT_EQ(s.outerPosition(), CPPosition(0, l.sY));
    // The canvases have the client sizes too.
    EXPECT_EQ(g.canvas().width(), l.gW);
    EXPECT_EQ(s.canvas().height(), l.sH);

    // Results and System end at the same outer right edge, the width of the client area.
    const int clientWidth = frame->clientAreaSizeForTests().width;
    // QRect::right() is the last column inside the rectangle, hence the + 1 to get the edge.
    EXPECT_EQ(qtWidget(t)->geometry().right() + 1, clientWidth);
    EXPECT_EQ(qtWidget(s)->geometry().right() + 1, clientWidth);
    EXPECT_TRUE(g.isActive());
    EXPECT_FALSE(s.isActive());
}

INSTANTIATE_TEST_SUITE_P(Screens, WorkedLayout, ::testing::Values(ScreenCase{640, 480}, ScreenCase{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(WindowTest, FrameIsPlacedAtItsPositionAndShowsTheMenu)
{
    makeFrame({500, 400}, {30, 40});
    EXPECT_EQ(qtWidget(*frame)->pos(), QPoint(30, 40));
    EXPECT_EQ(frame->title(), "Entropy Simulation");
    EXPECT_EQ(CPFrame::current(), frame.get());
    EXPECT_EQ(frame->menu(), &menu);
    const QMenuBar* bar = qtWidget(*frame)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "&Select");
    EXPECT_EQ(bar->actions()[1]->text(), "&Help");
}

TEST_F(WindowTest, SetMenuSwapsThePopupsAndKeepsThemOwnedByTheirMenus)
{
    makeFrame();
    CPMenu kelvo("KELVO_MENU");
    frame->setMenu(kelvo);
    // The same menu bar is watched through both changes; only the entries in it are exchanged.
    const QMenuBar* bar = qtWidget(*frame)->findChild<QMenuBar*>();
    ASSERT_EQ(bar->actions().size(), 5);
    EXPECT_EQ(bar->actions()[2]->text(), "&Options");
    EXPECT_EQ(bar->actions()[4]->text(), "&Help");
    EXPECT_EQ(frame->menu(), &kelvo);
    // Also takes kelvo out of the frame before it is destroyed at the end of this test, while the
    // frame lives on in the fixture.
    frame->setMenu(menu);
    ASSERT_EQ(bar->actions().size(), 2);
    // The entropy menu's popups were not deleted by the bar.
    EXPECT_EQ(qtPopups(kelvo).size(), 5u);
    // Reading the entries of a popup shows that the object is still alive, not merely counted in a
    // list.
    EXPECT_EQ(qtPopups(kelvo)[0]->actions().size(), 6);
}

// Lives outside the test so that the handler can count without capturing anything. The test sets
// it to 0 before use.
int frameCloses = 0;

TEST_F(WindowTest, ClosingTheFrameCallsTheHandlerAndKeepsTheWindow)
{
    makeFrame();
    frameCloses = 0;
    frame->registerClose([] { ++frameCloses; });
    frame->closeByUser();
    // The second close shows that the first left both the window and its handler in place: the
    // handler only counts, and nothing else closes the frame.
    frame->closeByUser();
    EXPECT_EQ(frameCloses, 2);
    EXPECT_TRUE(qtWidget(*frame)->isVisible());
}

TEST_F(WindowTest, ChildWithCloseDisabledStaysOpenAndItsCloseCommandIsDisabled)
{
    makeFrame();
    CPWindow& w = addWindow("Graphics", {120, 80}, {10, 10});
    EXPECT_TRUE(w.isCloseEnabled());
    w.enableClose(false);
    EXPECT_FALSE(w.isCloseEnabled());
    auto* sub = static_cast<QMdiSubWindow*>(qtWidget(w));
    // QWidget::close() returns false when the widget refuses the close event, so the refusal
    // itself is tested and not only the disabled menu entry.
    EXPECT_FALSE(sub->close());
    CP::yield();
    EXPECT_TRUE(sub->isVisible());

    // Guards the check in the loop: if the menu had no "&Close", the loop would pass without
    // testing anything.
    bool sawClose = false;
    for (QAction* a : sub->systemMenu()->actions()) {
        if (a->text() == "&Close") {
            sawClose = true;
            EXPECT_FALSE(a->isEnabled());
        }
        if (a->text() == "&Size") {
            // Either hiding or disabling the entry is enough here, while "Ma&ximize" has to be
            // hidden.
            EXPECT_FALSE(a->isVisible() && a->isEnabled()) << "a child cannot be resized";
        }
        if (a->text() == "Ma&ximize") {
            EXPECT_FALSE(a->isVisible());
        }
    }
    EXPECT_TRUE(sawClose);
}

TEST_F(WindowTest, ChildWindowHasFixedSizeAndNoMaximiseButton)
{
    makeFrame();
    CPWindow& w = addWindow("Results", {77, 55}, {5, 6});
    const QWidget* sub = qtWidget(w);
    // Equal minimum and maximum sizes are how Qt fixes the size of a widget.
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(w.title(), "Results");
    EXPECT_EQ(w.clientSize(), CPSize(77, 55));
    EXPECT_EQ(w.outerPosition(), CPPosition(5, 6));
}

TEST_F(WindowTest, ActivateBringsAWindowToTheFront)
{
    makeFrame();
    CPWindow& a = addWindow("A", {50, 50}, {0, 0});
    CPWindow& b = addWindow("B", {50, 50}, {20, 20});
    a.activate();
    // Activation is read only after a dispatch, here and after the second switch. Both windows are
    // checked each time, since exactly one of them may be active.
    CP::yield();
    EXPECT_TRUE(a.isActive());
    EXPECT_FALSE(b.isActive());
    b.activate();
    CP::yield();
    EXPECT_TRUE(b.isActive());
    EXPECT_FALSE(a.isActive());
}

TEST_F(WindowTest, ScreenSizeComesFromThePrimaryScreenUnlessFixed)
{
    // A size of 0 x 0 lifts a fixed size, so the measures come from the real screen and can only
    // be checked to be positive.
    CPWindow::setScreenSize(0, 0);
    EXPECT_GT(CPWindow::screenWidth(), 0);
    EXPECT_GT(CPWindow::screenHeight(), 0);
    CPWindow::setScreenSize(640, 480);
    EXPECT_EQ(CPWindow::screenWidth(), 640);
    EXPECT_EQ(CPWindow::screenHeight(), 480);
}

// The client area as the user sees it, grabbed from the window.
std::vector<std::string> grabbed(const CPWindow& w)
{
    // Renders the client widget by itself, so windows lying over it do not appear.
    auto* sub = static_cast<QMdiSubWindow*>(qtWidget(w));
    const QImage image = sub->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<std::string> lines;
    for (int y = 0; y < image.height(); ++y) {
        std::string line;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xFF000000u;
            // White becomes '.', black '#' and full red 'r'. Any other colour becomes '?', so a
            // blended or wrong pixel cannot pass for an expected one.
            line += p == 0xFFFFFFFFu ? '.' : p == 0xFF000000u ? '#' : p == 0xFFFF0000u ? 'r' : '?';
        }
        lines.push_back(line);
    }
    return lines;
}

TEST_F(WindowTest, WindowShowsTheCanvasPixels)
{
    makeFrame();
    CPWindow& w = addWindow("System", {6, 4}, {0, 0});
    CP::yield();
    // A new canvas is white before anything is drawn on it.
    EXPECT_EQ(grabbed(w), (std::vector<std::string>{"......", "......", "......", "......"}));

    w.canvas()._move(1, 1);
    // The end point is left out: from 1 to 5 it fills columns 1 to 4, giving ".####.".
    w.canvas()._draw(5, 1);
    w.canvas().penColor(CPColor::toRGB(cpcolor::lightRed));
    w.canvas()._move(0, 3);
    w.canvas()._draw(3, 3);
    CP::yield();
    EXPECT_EQ(grabbed(w), (std::vector<std::string>{"......", ".####.", "......", "rrr..."}));
}

// What the screen shows of a window's client area, taken from the frame's backing store.
QImage onScreen(const CPFrame& frame, const CPWindow& w)
{
    auto* sub = static_cast<QMdiSubWindow*>(qtWidget(w));
    QWidget* view = sub->widget();
    // The place of the client area within the frame's widget, which is also the coordinate system
    // of the grabbed picture.
    const QPoint at = view->mapTo(qtWidget(frame), QPoint(0, 0));
    // Takes the frame with everything in it. Where another child covers this window, the cut-out
    // therefore shows that child's pixels.
    const QImage shot = qtWidget(frame)->screen()->grabWindow(qtWidget(frame)->winId()).toImage();
    return shot.copy(QRect(at, view->size())).convertToFormat(QImage::Format_RGB32);
}

TEST_F(WindowTest, TheScreenShowsEachCanvasWhereItsWindowIsAndKeepsAWindowAboveOnTop)
{
    makeFrame();
    CPWindow& below = addWindow("Graphics", {120, 80}, {10, 10});
    CPWindow& above = addWindow("Results", {60, 50}, {90, 40});
    above.activate();
    CP::yield();
    CP::yield();
    // Kept as the reference: drawing in the lower window must not change a single pixel of the one
    // above.
    const QImage aboveBefore = onScreen(*frame, above);

    // Red over the whole lower canvas, drawn primitive by primitive as a period does.
    CPCanvas& c = below.canvas();
    c.penColor(CPColor::toRGB(cpcolor::lightRed));
    for (int y = 0; y < c.height(); ++y) {
        c._move(0, y);
        // Drawing to c.width() reaches the last column, as the end point itself is left out.
        c._draw(c.width(), y);
    }
    CP::yield();
    CP::yield();

    // The lower window's visible part is red; the window above it is as it was.
    const QImage lower = onScreen(*frame, below);
    // Both points lie clear of the upper window: one near the top left corner, the other in the
    // last column of the first row.
    EXPECT_EQ(lower.pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(lower.pixel(119, 0), 0xFFFF0000u);
    EXPECT_EQ(onScreen(*frame, above), aboveBefore);
}

// Counts the paint events a widget receives and the region they covered.
class PaintCounter : public QObject {
public:
    // The filter sees events before the widget does. Qt removes it when this object is destroyed,
    // so the counter may be a local variable.
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            // Adds to the union of the regions so far, in the widget's own coordinates.
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        // Passes the event on. Returning true would swallow it, and the widget would never paint.
        return false;
    }
};

TEST_F(WindowTest, ChangesReachTheScreenThroughOnePaintEventOfTheirUnion)
{
    makeFrame();
    CPWindow& w = addWindow("Graphics", {120, 80}, {10, 10});
    CP::yield();
    CP::yield();
    QWidget* view = static_cast<QMdiSubWindow*>(qtWidget(w))->widget();
    // Installed only after the first dispatches, so the paints that bring the window up are not
    // counted.
    PaintCounter counter(view);

    // Several periods' drawing at places far apart, with no dispatch between them.
    CPCanvas& c = w.canvas();
    c.penColor(CPColor::toRGB(cpcolor::lightRed));
    // Row 5 gets five pieces of four pixels, at columns 2 to 5, 22 to 25 and so on up to 82 to 85.
    // The second line of each period fills columns 3 to 8, moving up from row 70 to row 66.
    for (int period = 0; period < 5; ++period) {
        c._move(2 + 20 * period, 5);
        c._draw(6 + 20 * period, 5);
        c._move(3, 70 - period);
        c._draw(9, 70 - period);
    }
    EXPECT_EQ(counter.paints, 0) << "drawing on a canvas paints nothing by itself";

    CP::yield();
    EXPECT_EQ(counter.paints, 1) << "one paint for all periods drawn since the last dispatch";
    EXPECT_TRUE(counter.painted.contains(QRect(2, 5, 85, 1)));
    EXPECT_TRUE(counter.painted.contains(QRect(3, 66, 6, 5)));
    // The point lies inside the box around all changes but on none of them, so painting that whole
    // box would fail here.
    EXPECT_FALSE(counter.painted.contains(QPoint(60, 40))) << "only what changed is painted";
    const QImage shown = onScreen(*frame, w);
    EXPECT_EQ(shown.pixel(2, 5), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(85, 5), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(8, 66), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(60, 40), 0xFFFFFFFFu);

    // Nothing changed: no paint.
    CP::yield();
    CP::yield();
    // The count is still the one from before, as a dispatch without new drawing must not repaint.
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(WindowTest, TheScreenShowsChangesInTheirPlaceWhetherTheCanvasIsCoveredOrNot)
{
    makeFrame();
    CPWindow& left = addWindow("Graphics", {120, 80}, {10, 10});
    CPWindow& right = addWindow("Results", {60, 50}, {200, 10});
    CP::yield();
    CP::yield();
    QWidget* main = qtWidget(*frame);
    auto* leftSub = static_cast<QMdiSubWindow*>(qtWidget(left));
    const QPoint corner = leftSub->widget()->mapTo(main, QPoint(0, 0));
    const auto screenAt = [&](QPoint p) {
        return main->screen()->grabWindow(main->winId()).toImage().pixel(p);
    };
    // The pixel diagonally outside the top left corner of the canvas, read before any drawing so
    // that a write beyond the edge would show.
    const QRgb frameAboveLeft = screenAt(corner - QPoint(1, 1));
    // Compares the whole client area on screen with the canvas's own pixels, so it can hold only
    // while no other window covers that canvas. The QImage wraps the canvas memory without copying
    // it, which is enough for one comparison.
    const auto shows = [&](const CPWindow& w) {
        const PixelBuffer& p = w.canvas().pixels();
        return onScreen(*frame, w) == QImage(reinterpret_cast<const uchar*>(p.data()), p.width(), p.height(),
                                             p.bytesPerLine(), QImage::Format_RGB32);
    };

    // Nothing covers either canvas: the corners and a line of each, in place to the pixel.
    for (CPWindow* w : {&left, &right}) {
        CPCanvas& c = w->canvas();
        c.penColor(CPColor::toRGB(cpcolor::lightRed));
        c._move(0, 0);
        // Draws one pixel only, since the end point is left out. The next pair does the same in
        // the opposite corner, so a shift by one in either direction would show.
        c._draw(1, 0);
        c._move(c.width() - 1, c.height() - 1);
        c._draw(c.width(), c.height() - 1);
        c._move(3, c.height() / 2);
        c._draw(c.width() - 3, c.height() / 2);
    }
    CP::yield();
    EXPECT_TRUE(shows(left));
    EXPECT_TRUE(shows(right));
    EXPECT_EQ(screenAt(corner - QPoint(1, 1)), frameAboveLeft) << "nothing written outside the canvas";

    // Drawn while the other window covers part of the change, then uncovered.
    qtWidget(right)->move(leftSub->x() + 60, leftSub->y() + 20);
    // Right now lies over part of left and must be in front, so that some of the blue line drawn
    // next falls underneath it.
    right.activate();
    CP::yield();
    left.canvas().penColor(CPColor::toRGB(cpcolor::blue));
    left.canvas()._move(0, 40);
    left.canvas()._draw(120, 40);
    CP::yield();
    // Left is not compared at this point, because the window above hides some of its pixels.
    EXPECT_TRUE(shows(right)) << "the window above stays on top";
    // Uncovers the part of the blue line that was drawn while hidden, so left has to show it now
    // although nothing new is drawn.
    qtWidget(right)->move(200, 10);
    CP::yield();
    CP::yield();
    EXPECT_TRUE(shows(left));
    EXPECT_TRUE(shows(right));
}

}  // namespace

namespace {

// The caption a child window shows, as its style lays it out.
QStyleOptionTitleBar captionOf(QMdiSubWindow& sub)
{
    // Describes the caption to the style by hand, so that tests can ask where each button would
    // lie. The rectangle covers only the caption strip, and the window flags tell the style which
    // buttons belong to the window.
    QStyleOptionTitleBar o;
    o.initFrom(&sub);
    o.rect = QRect(0, 0, sub.width(), GetSystemMetrics(SM_CYCAPTION));
    o.titleBarFlags = sub.windowFlags();
    o.subControls = QStyle::SC_All;
    o.text = sub.windowTitle();
    return o;
}

}  // namespace

TEST_F(WindowTest, ChildCaptionsHaveASystemMenuAndMinimiseButNoClose)
{
    makeFrame();
    CPWindow& w = addWindow("Results", {200, 100}, {0, 0});
    auto* sub = qobject_cast<QMdiSubWindow*>(qtWidget(w));
    ASSERT_NE(sub, nullptr);
    const QStyleOptionTitleBar caption = captionOf(*sub);
    const QStyle* style = sub->style();
    // An empty rectangle means that the style gives the button no place.
    EXPECT_TRUE(style->subControlRect(QStyle::CC_TitleBar, &caption, QStyle::SC_TitleBarCloseButton, sub).isEmpty());
    const QRect minimise = style->subControlRect(QStyle::CC_TitleBar, &caption, QStyle::SC_TitleBarMinButton, sub);
    EXPECT_FALSE(minimise.isEmpty());
    // The right edge of the button must lie within its own width plus 8 pixels of the window's
    // right edge, which leaves no room for another button of that size after it.
    EXPECT_GT(minimise.right(), sub->width() - minimise.width() - 8) << "at the right end of the caption";
    EXPECT_FALSE(style->subControlRect(QStyle::CC_TitleBar, &caption, QStyle::SC_TitleBarSysMenu, sub).isEmpty());
    // Clicking where the close button used to be closes nothing.
    const QPoint oldClose(sub->width() - 4, GetSystemMetrics(SM_CYCAPTION) / 2);
    EXPECT_NE(style->hitTestComplexControl(QStyle::CC_TitleBar, &caption, oldClose, sub), QStyle::SC_TitleBarCloseButton);

    // Hidden actions stay in the list that the menu returns, so only the visible ones are
    // collected. "&Close" must still be among them, although the caption has no button for it.
    QStringList menu;
    for (QAction* a : sub->systemMenu()->actions())
        if (a->isVisible() && !a->isSeparator()) menu << a->text();
    EXPECT_FALSE(menu.contains("Stay on &Top"));
    EXPECT_FALSE(menu.contains("Ma&ximize"));
    EXPECT_TRUE(menu.contains("&Close"));
}

TEST_F(WindowTest, TheFrameAndItsWindowsShowTheProgramsIcon)
{
    makeFrame();
    CPWindow& w = addWindow("System", {200, 100}, {0, 0});
    const QImage expected = QImage(":/icons/icon-32.png").convertToFormat(QImage::Format_ARGB32);
    // Without this check a missing resource could compare equal to a missing window icon, both
    // being null images.
    ASSERT_FALSE(expected.isNull());
    // The frame and a child are checked alike. Both sides are converted to ARGB32, since images in
    // different formats do not compare equal.
    for (const QWidget* widget : {qtWidget(*frame), qtWidget(w)}) {
        const QImage shown = widget->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, expected);
    }
}
