#include "app/commands.h"
#include "app/window_arrangement.h"
#include "boltzmann/simulation.h"
#include "entropy/simulation.h"
#include "platform/cp.h"
#include "platform/qt/qt_access.h"
#include "program_fixture.h"
#include "resources/menu_ids.h"

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

// The child windows follow the frame: resized, full screen, arranged again.
namespace {

struct Placed {
    QRect outer;
    QSize client;
    friend bool operator==(const Placed&, const Placed&) = default;
};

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
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    static QWidget* frame() { return qtWidget(*run().pF); }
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
            const QRect g = qtWidget(*w)->geometry();
            EXPECT_TRUE(area.contains(g)) << w->title() << " at " << g.x() << "," << g.y() << " " << g.width()
                                          << "x" << g.height() << " in " << a.width << "x" << a.height;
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
    qtWidget(*run().pT)->move(40, 50);
    ASSERT_TRUE(run().menuP->choose(idArrange));
    settle();
    EXPECT_EQ(placed(), start);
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
    EXPECT_EQ(frame()->geometry(), frame()->screen()->geometry());
    expectAllWholeInside();

    QTest::keyClick(frame(), Qt::Key_F11);
    settle();
    EXPECT_FALSE(run().pF->isFullScreen());
    EXPECT_FALSE(frame()->isFullScreen());
    EXPECT_FALSE(run().menuP->isItemChecked(idFullScreen));
}

INSTANTIATE_TEST_SUITE_P(BothSimulations, FrameLayout, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Boltzmann" : "Entropy"; });

TEST(FittedPlace, ShrinksWithTheAreaAndNeverGrows)
{
    const WindowPlace start{CPPosition(600, 0), CPSize(200, 300)};
    const CPSize outer(210, 330), needed(820, 600);
    // A larger area: the start place.
    const WindowPlace same = fittedPlace(start, outer, needed, CPSize(1600, 1200));
    EXPECT_EQ(same.position, start.position);
    EXPECT_EQ(same.client, start.client);
    // Half the width: half the position and the outer width; the height stays.
    const WindowPlace half = fittedPlace(start, outer, needed, CPSize(410, 600));
    EXPECT_EQ(half.position, CPPosition(300, 0));
    EXPECT_EQ(half.client, CPSize(105 - 10, 300));
    EXPECT_LE(half.position.x + 105, 410);
}

}  // namespace
