/*
 * Draws on a range of screen sizes and reads the pixels back. Two tests set up a simulation, keep
 * the label rows of the Results window, run to the end and compare the rows again; then they walk
 * along the lines of the Graphics window, where a white pixel is a gap that a text or its erasing
 * has left. The third measures the ink of the count labels instead. The simulation settings are
 * shared state, so they are set before setUpSimulation and put back at the end.
 */
#include "app/simulation/simulation.h"
#include "boltzmann/simulation.h"
#include "entropy/simulation.h"
#include "app/simulation/panel_value.h"
#include "boltzmann/settings.h"
#include "entropy/settings.h"
#include "app/run_loop.h"
#include "boltzmann/boltzmann.h"
#include "entropy/entropy.h"
#include "platform/cp_canvas.h"
#include "platform/cp_window.h"
#include "platform/text_renderer.h"
#include "program_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// On every screen the program lays out for, its texts keep to their room: no label or
// value takes a pixel of an axis, a tick, the frame or a reference line, and rewriting the
// values for a whole run leaves every label of the Results panel as the reset drew it.

namespace {

struct Screen {
    int width, height;
};

constexpr std::uint32_t white = 0xFFFFFFFFu;

class EveryScreen : public ProgramFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override { buildProgram(GetParam().width, GetParam().height, 5); }

    // The rows of each label's cell box across the Results window.
    static std::vector<std::uint32_t> labelRows(int labels)
    {
        // The rows span the full width of the window, so whatever is drawn beside a label in its
        // own rows counts as a change too.
        const CPCanvas& c = run().pT->canvas();
        const TextExtent e = defaultTextRenderer().measure(c.font(), "Mg");
        std::vector<std::uint32_t> rows;
        for (int j = 0; j < labels; ++j) {
            const int baseline = (tRowLines * j + 1) * panelGeometry(run().layout, 8).lineHeight;
            for (int y = baseline - e.ascent; y < baseline + e.descent; ++y)
                for (int x = 0; x < c.width(); ++x) rows.push_back(c.pixel(x, y));
        }
        return rows;
    }

    // The white pixels of a line from (x0, y0) to (x1, y1), both included, on Graphics.
    static std::string whiteOn(const char* what, int x0, int y0, int x1, int y1)
    {
        // The ends may come in either order, as rows count downwards while axis values grow
        // upwards. An empty result means that no white was found.
        const CPCanvas& c = run().pG->canvas();
        int n = 0;
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) n += c.pixel(x, y) == white;
        return n ? std::string(what) + ": " + std::to_string(n) + " white pixels" : "";
    }
};

TEST_P(EveryScreen, EntropyTextsLeaveLinesAndLabelsWhole)
{
    selectSimulation(entropySimulation());
    setUpSimulation();
    // Taken after the setup and before the first value of the run is written, so it shows the
    // labels as the reset drew them.
    const std::vector<std::uint32_t> labels = labelRows(8);
    start();
    while (run().state == running) periodWork(nullptr, nullptr);
    EXPECT_EQ(labelRows(8), labels) << "a value reached into a label";

    const CPCanvas& c = run().pG->canvas();
    const double end = maxTimeE(), top = maxEntropy();
    const int x0 = c.toColumn(0), x1 = c.toColumn(end), y0 = c.toRow(0), y1 = c.toRow(top);
    // Five pixels expressed in axis units, since toColumn and toRow take those: at 2 pixels per
    // unit a tick is 2.5 units long.
    const double tick = 5 / c.pixelsPerUnitX(), tickY = 5 / c.pixelsPerUnitY();
    std::vector<std::string> broken = {
        whiteOn("frame bottom", x0, y0, x1, y0), whiteOn("frame top", x0, y1, x1, y1),
        whiteOn("frame left", x0, y1, x0, y0),   whiteOn("frame right", x1, y1, x1, y0),
    };
    // Ticks hang below the axis, hence the negative value; the - 1 leaves out the pixel at the far
    // end.
    for (double x : {0.0, end / 2, end})
        broken.push_back(whiteOn("x tick", c.toColumn(x), y0, c.toColumn(x), c.toRow(-tickY) - 1));
    // Each check runs from the tick's outer end to the right edge of the frame, so the tick and
    // the line at its height are covered in one go.
    for (double v : {0.0, double(top), double(logbinomial(20, 15)), double(logbinomial(60, 15)),
                     double(logbinomial(20, 15) + logbinomial(60, 15))})
        broken.push_back(whiteOn("y tick or reference line", c.toColumn(-tick) + 1, c.toRow(v), x1, c.toRow(v)));
    // The results are gathered first, so that every broken line is reported by name and not just
    // the first.
    for (const std::string& b : broken) EXPECT_EQ(b, "");
}

TEST_P(EveryScreen, BoltzmannTextsLeaveLinesAndLabelsWhole)
{
    selectSimulation(boltzmannSimulation());
    setUpSimulation();
    const std::vector<std::uint32_t> labels = labelRows(2);
    start();
    while (run().state == running) periodWork(nullptr, nullptr);
    EXPECT_EQ(labelRows(2), labels) << "a value reached into a label";

    const CPCanvas& c = run().pG->canvas();
    const double tick = 5 / c.pixelsPerUnitX(), tickY = 5 / c.pixelsPerUnitY();
    // The count axis stands at -0.2, a little left of level 0, and the energy axis runs on to
    // 10.2, past the tick of level 10 at 10.1.
    const int axisRow = c.toRow(0), axisCol = c.toColumn(-0.2);
    // The bars stand on the energy axis, which no bar or erasing covers: only white would be a gap.
    std::vector<std::string> broken = {
        whiteOn("energy axis", axisCol, axisRow, c.toColumn(10.2) - 1, axisRow),
        whiteOn("count axis", axisCol, c.toRow(80) + 1, axisCol, axisRow),
    };
    for (int L = 0; L <= 10; ++L)
        broken.push_back(whiteOn("level tick", c.toColumn(L + 0.1), axisRow, c.toColumn(L + 0.1), c.toRow(-tickY) - 1));
    for (double y : {0.0, 40.0, 80.0})
        broken.push_back(whiteOn("count tick", c.toColumn(-0.2 - tick) + 1, c.toRow(y), axisCol, c.toRow(y)));
    for (const std::string& b : broken) EXPECT_EQ(b, "");
}

// The count labels of 400 particles are three digits wide: each is drawn whole, left of
// its tick, on both scales.
TEST_P(EveryScreen, CountLabelsOfManyParticlesAreWhole)
{
    boltzmannSettings().sizes.particles = 400;
    selectSimulation(boltzmannSimulation());
    for (bool log : {false, true}) {
        boltzmannSettings().logScale = log;
        setUpSimulation();
        const CPCanvas& c = run().pG->canvas();
        // The count axis is five times as long as for 80 particles, so distances given in counts
        // grow by the same factor.
        const double u = 400 / 80.0;
        // The search for ink stops at the outer end of the ticks, so that neither tick nor axis is
        // taken for a part of the label.
        const int tickStart = c.toColumn(-0.2 - 5 / c.pixelsPerUnitX());
        // The log axis begins a quarter decade below 1 and ends at 400. With log10(400) = 2.602,
        // count 1 lies at 400 * 0.25 / 2.852 = 35, count 100 at 400 * 2.25 / 2.852 = 316 and count
        // 400 at 400.
        const auto labelAt = [&](double count) { return log ? 80 * u * std::log10(count) / (std::log10(400.0) + 0.25) + 0.25 * 80 * u / (std::log10(400.0) + 0.25) : count; };
        for (double count : log ? std::vector<double>{1, 10, 100} : std::vector<double>{200, 400}) {
            const std::string text = std::to_string(int(count));
            const TextExtent e = defaultTextRenderer().measure(c.font(), text.c_str());
            const TextExtent box = defaultTextRenderer().measure(c.font(), "Mg");
            const int baseline = c.toRow(labelAt(count) - u);
            // With no ink at all these starting values give a negative width, so a missing label
            // fails the check below.
            int first = c.width(), last = -1;
            for (int y = baseline - box.ascent; y < baseline + box.descent; ++y)
                for (int x = 0; x < tickStart; ++x)
                    if (c.pixel(x, y) != white) first = std::min(first, x), last = std::max(last, x);
            // The advance includes the blank beside the digits, so the ink may be up to 3 pixels
            // narrower.
            EXPECT_GE(last - first + 1, e.advance - 3) << text << (log ? " on the log scale" : "");
        }
    }
    // Back to the linear scale and 80 particles, the count whose axis the Boltzmann test above
    // reads.
    boltzmannSettings().logScale = false;
    boltzmannSettings().sizes.particles = 80;
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen,
                         ::testing::Values(Screen{640, 480}, Screen{1024, 768}, Screen{1366, 768}, Screen{1920, 1080},
                                           Screen{2560, 1440}, Screen{3440, 1440}, Screen{3840, 1080},
                                           Screen{3840, 2160}, Screen{5120, 1440}, Screen{7680, 4320}),
                         [](const auto& info) {
                             // Names each case by its size, such as 1920x1080; GoogleTest accepts
                             // only letters, digits and underscores here.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
