#include "entropy/entropy.h"
#include "entropy/system_view.h"
#include "entropy/graph.h"
#include "entropy/values_panel.h"

#include "app/commands.h"
#include "app/globals.h"
#include "app/layout.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"

#include <algorithm>
#include <cstdio>

std::int32_t told = 0;
float S1old = 0.0f;
float S2old = 0.0f;
float Sold = 0.0f;

namespace {

constexpr double endTime = maxTimeE;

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

}  // namespace

void setKelvo()
{
    useKelvoMenu();
    graph().window(-20000, 210000, -0.1 * maxEntropy, 1.05 * maxEntropy);
    fitGraphTextKelvo();
    fitPanelTextKelvo();
    drawBarsKelvo();
    reset();
    pG->activate();
}

void fitGraphTextKelvo()
{
    CPCanvas& c = graph();
    textface::Room room;
    // The x-axis labels hang 15 pixels below the axis, under ticks 5 pixels long; "70"
    // has its baseline on the top line of the frame.
    room.maxAscent = std::min(15 - 5, c.toRow(maxEntropy));
    room.maxDescent = c.height() - c.toRow(-pixelsY(15));
    // Left of the axis the labels end before the 5-pixel ticks.
    const int rightMargin = c.width() - c.toColumn(endTime);
    room.texts = {{"13.9", 30 - 5}, {"45.6", 30 - 5}, {"59.5", 30 - 5}, {"70", 25 - 5}, {"0", 15 - 5},
                  {"Time (steps)", 100}, {"200'000", 30 + rightMargin}};
    c.fitText(room);
}

void drawPlotKelvo()
{
    CPCanvas& c = graph();
    c.clear(c.bkColor());
    c.penWidthM(1);  // the curves of the run before are wider from 1080 rows up
    c.penColor(CPColor::toRGB(cpcolor::black));

    c.move(0, 0);
    c.draw(endTime, 0);
    c.draw(endTime, maxEntropy);
    c.draw(0, maxEntropy);
    c.draw(0, 0);

    label(endTime - pixelsX(100), pixelsY(10), "Time (steps)");
    label(pixelsX(10), maxEntropy - pixelsY(20), "Entropy (bit)");

    struct Tick {
        double x;
        double labelOffset;
        const char* text;
    };
    for (const Tick& tick : {Tick{0, 0, "0"}, Tick{endTime / 2, 20, "100'000"}, Tick{endTime, 30, "200'000"}}) {
        c.move(tick.x, 0);
        c.draw(tick.x, -pixelsY(5));
        label(tick.x - pixelsX(tick.labelOffset), -pixelsY(15), tick.text);
    }

    c.move(0, 0);
    c.draw(-pixelsX(5), 0);
    label(-pixelsX(15), 0, "0");
    c.move(0, maxEntropy);
    c.draw(-pixelsX(5), maxEntropy);
    char top[16];
    std::snprintf(top, sizeof top, "%.0f", double(maxEntropy));
    label(-pixelsX(25), maxEntropy, top);
}

void drawEquilibriumKelvo()
{
    const auto [S1, S2, S, T1, T2] = splitEntropy(equilSplit);
    CPCanvas& c = graph();

    c.penWidthM(lineWidth);
    c.penColor(curveColor(system1Color));
    c.move(0, S1);
    c.draw(endTime, S1);
    c.penColor(curveColor(system2Color));
    c.move(0, S2);
    c.draw(endTime, S2);
    c.penColor(curveColor(totalColor));
    c.move(0, S);
    c.draw(endTime, S);
    c.penWidthM(1);

    // Ticks and labels keep the pen of the total line.
    char ticks[10];
    for (float v : {S1, S2, S}) {
        c.move(0, v);
        c.draw(-pixelsX(5), v);
        std::snprintf(ticks, sizeof ticks, "%2.1f", double(v));
        label(-pixelsX(30), v, ticks);
    }
}

void drawKelvo(long t, float S1, float S2, float S)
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
