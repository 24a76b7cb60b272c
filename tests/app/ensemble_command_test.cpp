#include "app/simulation/ensemble.h"
#include "boltzmann/settings.h"
#include "entropy/settings.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/ensemble.h"
#include "boltzmann/graphs.h"
#include "entropy/ensemble.h"
#include "entropy/entropy.h"
#include "entropy/graph.h"
#include "entropy/values_panel.h"
#include "platform/cp_input.h"
#include "program_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool samePixels(const PixelBuffer& a, const PixelBuffer& b)
{
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

std::string trim(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

class EnsembleCommandTest : public ProgramFixture {
protected:
    // Answers the next showings of the dialog: the text typed over the value, then OK.
    void answer(std::vector<std::string> typed)
    {
        answers_ = std::move(typed);
        CPModalDialog::setShowHookForTests([this](CPModalDialog& d) {
            auto& input = dynamic_cast<CPInput<int>&>(d);
            title_ = d.title();
            prompt_ = d.controlText(13002);
            if (showings_ >= answers_.size()) {
                ADD_FAILURE() << "shown too often";
                d.pressButton(2);
                return;
            }
            input.pressKey(CPInput<int>::Key::SelectAll);
            input.typeText(answers_[showings_++]);
            d.pressButton(1);
        });
    }

    std::vector<std::string> answers_;
    std::size_t showings_ = 0;
    std::string title_, prompt_;
};

TEST_F(EnsembleCommandTest, TakesOneToTenThousandRunsAndResets)
{
    buildProgram();
    selectSimulation(entropySimulation());
    setUpSimulation();
    const PixelBuffer freshGraphics = run().pG->canvas().pixels();
    const PixelBuffer freshResults = run().pT->canvas().pixels();
    for (int i = 0; i < 30; ++i) {
        stepKelvo(kelvoStepNum());
        if (run().t >= maxTimeE()) endRun();
    }

    answer({"0", "10001", "1000"});
    ASSERT_TRUE(run().menuP->choose(idEnsemble));
    EXPECT_EQ(showings_, 3u) << "out of range shows the dialog again";
    EXPECT_EQ(title_, "Select ensemble");
    EXPECT_EQ(prompt_, "10001 is not allowed: 1 to 10000\nNumber of runs\nmade at once\n(1..10000)");
    EXPECT_EQ(run().ensembleRuns, 1000);
    EXPECT_EQ(run().state, resetted);
    EXPECT_EQ(run().t, 0);
    EXPECT_EQ(trim(lastPanelTextKelvo(6)), "1000");
    EXPECT_EQ(trim(lastPanelTextKelvo(7)), "0.00 %");

    // The runs go on with the menus as for one run.
    ASSERT_TRUE(run().menuP->choose(idStart));
    EXPECT_FALSE(run().menuP->isItemEnabled(idEnsemble));
    ASSERT_TRUE(run().menuP->choose(idStop));
    ASSERT_TRUE(run().menuP->choose(idReset));

    // Back to one run: the windows are those of a program that never had more.
    showings_ = 0;
    answer({"1"});
    ASSERT_TRUE(run().menuP->choose(idEnsemble));
    EXPECT_EQ(run().ensembleRuns, 1);
    EXPECT_TRUE(samePixels(run().pG->canvas().pixels(), freshGraphics));
    EXPECT_TRUE(samePixels(run().pT->canvas().pixels(), freshResults));
    EXPECT_EQ(lastPanelTextKelvo(6), "not def.         ");
}

TEST_F(EnsembleCommandTest, SaysHowManyRunsKeepToTheSpeedWhereFewerThanAllDo)
{
    buildProgram();
    selectSimulation(entropySimulation());
    setUpSimulation();
    run().ensembleRuns = 1000;
    notePeriodCost(4.0);  // 10000 runs would take 40 ms, four periods at speed 100
    answer({"1000"});
    ASSERT_TRUE(run().menuP->choose(idEnsemble));
    EXPECT_EQ(prompt_, "Number of runs (1..10000)\nmade at once; speed 100\nkeeps pace with about 2500");
    run().speed = 10;  // periods of 100 ms hold them all
    showings_ = 0;
    answer({"1000"});
    ASSERT_TRUE(run().menuP->choose(idEnsemble));
    EXPECT_EQ(prompt_, "Number of runs\nmade at once\n(1..10000)");
    forgetPeriodCosts();
}

}  // namespace

namespace {

// What a window shows after its displays were brought up to date period by period,
// against drawing it afresh from what it remembers (a change of view does that).
int pixelsChangedByRedraw(const CPWindow* w, void (*redraw)())
{
    const PixelBuffer incremental = w->canvas().pixels();
    redraw();
    const PixelBuffer& fresh = w->canvas().pixels();
    int n = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x) n += fresh.pixel(x, y) != incremental.pixel(x, y);
    return n;
}

class EnsembleRedrawTest : public ProgramFixture {};

TEST_F(EnsembleRedrawTest, TheGraphsOfManyRunsDrawnAfreshAreThoseDrawnPeriodByPeriod)
{
    buildProgram();
    selectSimulation(entropySimulation());
    setUpSimulation();
    run().ensembleRuns = 50;
    reset();
    start();
    for (int p = 0; p < 700; ++p) {
        stepKelvo(kelvoStepNum());
        if (run().t >= maxTimeE()) endRun();
        stepEnsembleKelvo();
        showValuesKelvo();
    }
    EXPECT_EQ(pixelsChangedByRedraw(run().pG, redrawGraphKelvo), 0);
    // Through the split view and back.
    ASSERT_TRUE(run().menuP->choose(idSplitView));
    const PixelBuffer split = run().pG->canvas().pixels();
    ASSERT_TRUE(run().menuP->choose(idTimeView));
    ASSERT_TRUE(run().menuP->choose(idSplitView));
    EXPECT_TRUE(samePixels(run().pG->canvas().pixels(), split));
}

// The split view's fraction axis rises above the probabilities while the runs crowd at a
// few splits and comes down as they spread: a redraw keeps the axis the bars were drawn on.
TEST_F(EnsembleRedrawTest, TheSplitViewOfManyRunsDrawnAfreshIsThatDrawnPeriodByPeriod)
{
    buildProgram();
    selectSimulation(entropySimulation());
    setUpSimulation();
    entropySettings().sizes = {40, 40, 20};
    run().ensembleRuns = 200;
    ASSERT_TRUE(run().menuP->choose(idSplitView));
    reset();
    start();
    for (int p = 1; p <= 1500 && run().state == running; ++p) {
        stepKelvo(kelvoStepNum());
        if (run().t >= maxTimeE()) endRun();
        stepEnsembleKelvo();
        showValuesKelvo();
        if (p % 100 == 0) EXPECT_EQ(pixelsChangedByRedraw(run().pG, redrawGraphKelvo), 0) << "period " << p;
    }
}

TEST_F(EnsembleRedrawTest, TheBoltzmannGraphsOfManyRunsDrawnAfreshAreThoseDrawnPeriodByPeriod)
{
    buildProgram();
    selectSimulation(boltzmannSimulation());
    setUpSimulation();
    run().ensembleRuns = 50;
    reset();
    start();
    while (run().state == running) {
        stepBoltz();
        if (run().t >= maxTimeB()) endRun();
        stepEnsembleBoltz();
        showValuesBoltz();
        run().t += boltzStepNum();
        if (run().t == 1200 || run().t == 3001) EXPECT_EQ(pixelsChangedByRedraw(run().pG, drawGraphicsBoltz), 0) << "t = " << run().t;
    }
}

}  // namespace
