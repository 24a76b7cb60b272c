#include "boltz_fixture.h"

#include "boltzmann/settings.h"
#include "entropy/settings.h"

#include "boltzmann/fit.h"
#include "boltzmann/graphs.h"

#include <string>

// On every screen the program lays out for, the windows drawn step by step show what
// drawing them afresh shows: the System window step by step, in both displays, and
// the Graphics window after every period, bars, means and fitted curve included.

namespace {

struct Screen {
    int width, height;
};

class BoltzEverySize : public BoltzFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override
    {
        buildProgram(GetParam().width, GetParam().height, 11);
        selectSimulation(boltzmannSimulation());
        setUpSimulation();
    }

    // Counts the pixels in which `w` now differs from what `redraw` draws on it.
    template <class Redraw>
    int differencesFromRedraw(const CPWindow* w, Redraw redraw)
    {
        const auto incremental = pixelsOf(w);
        redraw();
        const auto fresh = pixelsOf(w);
        int n = 0;
        const int width = w->canvas().width();
        PixelRect where;
        for (std::size_t i = 0; i < fresh.size(); ++i)
            if (fresh[i] != incremental[i]) {
                ++n;
                const int x = int(i) % width, y = int(i) / width;
                where = where.united({x, y, x, y});
            }
        if (n > 0)
            ADD_FAILURE() << n << " pixels differ within (" << where.left << ", " << where.top << ") .. ("
                          << where.right << ", " << where.bottom << ")";
        return n;
    }

    // Whether period n (from 1) is compared with a fresh drawing: each of the first
    // periods, then every 7th, so that a stale pixel, which stays until the particle is
    // drawn there again, is still seen at the next comparison, and large screens take
    // seconds, not tens of them.
    static bool compared(int n) { return n <= 20 || n % 7 == 0; }
};

TEST_P(BoltzEverySize, TheLevelViewIsAFullRedrawStepByStep)
{
    for (bool byLevel : {false, true}) {
        SCOPED_TRACE(byLevel ? "level display" : "row display");
        boltzmannSettings().showLevel = byLevel;
        boltzmannSettings().startNum = 80;
        reset();
        start();
        for (int n = 1; n <= 300; ++n) {
            period();
            if (compared(n)) ASSERT_EQ(differencesFromRedraw(run().pS, drawSystemBoltz), 0) << "after step " << n;
        }
    }
}

// Other numbers of particles make the cells narrower or wider than the layout's.
TEST_P(BoltzEverySize, TheLevelViewOfOtherSizesIsAFullRedrawStepByStep)
{
    for (int particles : {20, 400}) {
        boltzmannSettings().sizes.particles = static_cast<std::int16_t>(particles);
        for (bool byLevel : {false, true}) {
            SCOPED_TRACE(std::to_string(particles) + (byLevel ? " particles, level display" : " particles, row display"));
            boltzmannSettings().showLevel = byLevel;
            boltzmannSettings().startNum = static_cast<std::int16_t>(particles);
            reset();
            start();
            // About 1500 transfers: 400 particles make thousands a period.
            const int periods = std::max(3, 1500 / boltzStepNum());
            for (int n = 1; n <= periods; ++n) {
                period();
                if (compared(n))
                    ASSERT_EQ(differencesFromRedraw(run().pS, drawSystemBoltz), 0) << "after period " << n;
            }
        }
    }
    boltzmannSettings().sizes.particles = 80;
}

TEST_P(BoltzEverySize, TheGraphicsWindowIsAFreshDrawingAfterEveryPeriod)
{
    start();
    while (run().state == running) {
        const std::int32_t shown = run().t;
        period();
        // A period between mean times changes only bars: checked at a sample of them.
        if (isMeanTimeBoltz(shown) || shown % 37 == 0)
            ASSERT_EQ(differencesFromRedraw(run().pG, drawGraphicsBoltz), 0) << "at t = " << shown;
    }
    EXPECT_EQ(run().t, 5001);
}

INSTANTIATE_TEST_SUITE_P(Screens, BoltzEverySize,
                         ::testing::Values(Screen{640, 480}, Screen{1024, 768}, Screen{1920, 1080},
                                           Screen{3840, 1080}, Screen{5120, 1440}, Screen{3840, 2160}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

namespace {

// On a screen of two device pixels to a pixel the windows draw at the device's own
// resolution, and what they show step by step is still what a fresh drawing shows.
class BoltzDeviceScale : public BoltzFixture {
protected:
    void SetUp() override
    {
        BoltzFixture::SetUp();
        for (CPWindow* w : {run().pG, run().pS}) w->canvas().setDeviceScale(2);
        reset();
    }
    static std::vector<std::uint32_t> deviceOf(const CPWindow* w)
    {
        const PixelBuffer& p = w->canvas().devicePixels();
        return {p.data(), p.data() + std::size_t(p.width()) * p.height()};
    }
};

TEST_F(BoltzDeviceScale, GraphicsAndLevelViewEqualAFreshDrawingAtDevicePixels)
{
    ASSERT_EQ(run().pG->canvas().devicePixels().width(), 2 * run().pG->canvas().width());
    boltzmannSettings().showLevel = true;
    drawSystemBoltz();
    start();
    while (run().state == running) {
        const std::int32_t shown = run().t;
        period();
        if (!isMeanTimeBoltz(shown)) continue;
        const auto graphics = deviceOf(run().pG);
        drawGraphicsBoltz();
        ASSERT_EQ(deviceOf(run().pG), graphics) << "at t = " << shown;
    }
    const auto system = deviceOf(run().pS);
    drawSystemBoltz();
    EXPECT_EQ(deviceOf(run().pS), system);

    // Not the pixels of the layout doubled: texts, curve and discs are drawn finer.
    for (const CPWindow* w : {run().pG, run().pS}) {
        const CPCanvas& c = w->canvas();
        std::vector<std::uint32_t> doubled;
        for (int y = 0; y < 2 * c.height(); ++y)
            for (int x = 0; x < 2 * c.width(); ++x) doubled.push_back(c.pixel(x / 2, y / 2));
        EXPECT_NE(deviceOf(w), doubled) << w->title();
    }
}

}  // namespace
