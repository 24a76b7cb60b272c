#include "entropy/entropy.h"
#include "entropy/graph.h"
#include "entropy/ensemble_graph.h"
#include "entropy/split_view.h"
#include "entropy/system_view.h"
#include "entropy/values_panel.h"

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/globals.h"
#include "app/layout.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"
#include "platform/translation.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

std::int32_t told = 0;
float S1old = 0.0f;
float S2old = 0.0f;
float Sold = 0.0f;

namespace {

// Every point plotted since the reset, so that the curves can be drawn again whole.
struct PlotPoint {
    std::int32_t t;
    std::int16_t split;
};
std::vector<PlotPoint> history;

double endTime() { return maxTimeE(); }

CPCanvas& graph() { return pG->canvas(); }

// A distance of p pixels in user units of the Graphics window.
double pixelsX(double p) { return p / graph().pixelsPerUnitX(); }
double pixelsY(double p) { return p / graph().pixelsPerUnitY(); }

// The curve colours: system 1, system 2, the total; black without colours.
CPColor curveColor(int index) { return CPColor::toRGB(noColor ? cpcolor::black : index); }
constexpr int system1Color = cpcolor::red, system2Color = cpcolor::green, totalColor = cpcolor::blue;

void label(double x, double y, const char* s)
{
    graph().move(x, y);
    graph().text(s);
}

// 200000 as "200'000".
std::string stepsText(std::int64_t n)
{
    std::string digits = std::to_string(n);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(std::size_t(i), "'");
    return digits;
}

// A label that ends near x: offsets were chosen for the seven characters of "100'000".
double labelOffset(double offsetFor7, const std::string& text) { return offsetFor7 * double(text.size()) / 7.0; }

void timeWindow()
{
    const std::int32_t limit = maxTimeE();
    graph().window(-limit / 10, limit + limit / 20, -0.1 * maxEntropy(), 1.05 * maxEntropy());
}

// One piece of each curve, from the previous point to (t, S1, S2, S).
void drawPieces(long t, float S1, float S2, float S)
{
    CPCanvas& c = graph();
    const double x0 = double(told);
    const double x1 = double(t);

    c.penWidthM(lineWidth);
    c.penColor(curveColor(system1Color));
    c.move(x0, S1old);
    c.draw(x1, S1);
    c.penColor(curveColor(system2Color));
    c.move(x0, S2old);
    c.draw(x1, S2);
    c.penColor(curveColor(totalColor));
    c.move(x0, Sold);
    c.draw(x1, S);

    told = static_cast<std::int32_t>(t);
    S1old = S1;
    S2old = S2;
    Sold = S;
}

}  // namespace

void setKelvo()
{
    useKelvoMenu();
    timeWindow();
    fitGraphTextKelvo();
    fitPanelTextKelvo();
    drawBarsKelvo();
    reset();
    pG->activate();
}

void fitGraphTextKelvo()
{
    CPCanvas& c = graph();
    const float top = maxEntropy();
    textface::Room room;
    // The x-axis labels hang 15 pixels below the axis, under ticks 5 pixels long; "70"
    // has its baseline on the top line of the frame.
    room.maxAscent = std::min(15 - 5, c.toRow(top));
    room.maxDescent = c.height() - c.toRow(-pixelsY(15));
    // Left of the axis the labels end before the 5-pixel ticks.
    const int rightMargin = c.width() - c.toColumn(endTime());
    room.texts = {{"13.9", 30 - 5}, {"45.6", 30 - 5}, {"59.5", 30 - 5}, {"70", 25 - 5}, {"0", 15 - 5},
                  {tr("Time (steps)"), 100}, {"200'000", 30 + rightMargin}};
    c.fitText(room);
}

void clearHistoryKelvo()
{
    history.clear();
    clearSplitCountsKelvo();
}

void drawPlotKelvo()
{
    if (splitView) {
        drawSplitAxesKelvo();
        return;
    }
    timeWindow();
    CPCanvas& c = graph();
    const double end = endTime();
    const float top = maxEntropy();
    c.clear(c.bkColor());
    c.penWidthM(1);  // the curves of the run before are wider from 1080 rows up
    c.penColor(CPColor::toRGB(cpcolor::black));

    c.move(0, 0);
    c.draw(end, 0);
    c.draw(end, top);
    c.draw(0, top);
    c.draw(0, 0);

    label(end - pixelsX(100), pixelsY(10), tr("Time (steps)"));
    label(pixelsX(10), top - pixelsY(20), tr("Entropy (bit)"));

    const std::string middle = stepsText(maxTimeE() / 2), last = stepsText(maxTimeE());
    struct Tick {
        double x;
        double labelOffset;
        const char* text;
    };
    for (const Tick& tick : {Tick{0, 0, "0"}, Tick{end / 2, labelOffset(20, middle), middle.c_str()},
                             Tick{end, labelOffset(30, last), last.c_str()}}) {
        c.move(tick.x, 0);
        c.draw(tick.x, -pixelsY(5));
        label(tick.x - pixelsX(tick.labelOffset), -pixelsY(15), tick.text);
    }

    c.move(0, 0);
    c.draw(-pixelsX(5), 0);
    label(-pixelsX(15), 0, "0");
    c.move(0, top);
    c.draw(-pixelsX(5), top);
    char topText[16];
    std::snprintf(topText, sizeof topText, "%.0f", double(top));
    label(-pixelsX(25) * std::max<std::size_t>(2, std::string(topText).size()) / 2, top, topText);
}

void drawEquilibriumKelvo()
{
    if (splitView) return;  // the split view marks every split's probability instead
    const auto [S1, S2, S, T1, T2] = splitEntropy(equilSplit());
    CPCanvas& c = graph();
    const double end = endTime();

    c.penWidthM(lineWidth);
    c.penColor(curveColor(system1Color));
    c.move(0, S1);
    c.draw(end, S1);
    c.penColor(curveColor(system2Color));
    c.move(0, S2);
    c.draw(end, S2);
    c.penColor(curveColor(totalColor));
    c.move(0, S);
    c.draw(end, S);
    c.penWidthM(1);

    // Ticks and labels keep the pen of the total line.
    char ticks[16];
    for (float v : {S1, S2, S}) {
        c.move(0, v);
        c.draw(-pixelsX(5), v);
        std::snprintf(ticks, sizeof ticks, "%2.1f", double(v));
        // "13.9" ends 30 pixels left of the axis' ticks; longer labels start further left.
        label(-pixelsX(30) * std::max<std::size_t>(4, std::string(ticks).size()) / 4, v, localNumber(ticks).c_str());
    }
}

void notePeriodKelvo(long t)
{
    history.push_back({static_cast<std::int32_t>(t), hot2});
    if (t > 0) countSplitKelvo(hot2);
}

void drawKelvo(long t, float S1, float S2, float S)
{
    notePeriodKelvo(t);
    if (splitView) {
        told = static_cast<std::int32_t>(t);
        S1old = S1;
        S2old = S2;
        Sold = S;
        drawSplitBarsKelvo();
        return;
    }
    drawPieces(t, S1, S2, S);
}

void redrawGraphKelvo()
{
    if (ensembleOn() && !splitView) {
        redrawEnsembleGraphKelvo();
        return;
    }
    drawPlotKelvo();
    if (splitView) {
        drawSplitBarsKelvo();
        return;
    }
    drawEquilibriumKelvo();
    told = 0;
    S1old = S2old = Sold = 0.0f;
    for (const PlotPoint& p : history) {
        const SplitEntropy q = splitEntropy(p.split);
        drawPieces(p.t, q.S1, q.S2, q.S);
    }
}
