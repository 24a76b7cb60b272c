#include "boltzmann/graphs.h"
#include "boltzmann/settings.h"

#include "app/simulation/ensemble.h"
#include "app/simulation/layout.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/ensemble.h"
#include "boltzmann/fit.h"
#include "boltzmann/state.h"
#include "boltzmann/theory.h"
#include "boltzmann/values_panel.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"
#include "platform/text_renderer.h"
#include "platform/translation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace cpcolor;

BoltzGraphsDrawn& drawn() { return boltzState(run()).graphs; }
const BoltzModel& model() { return shownBoltz(); }

CPCanvas& graphics() { return run().pG->canvas(); }

const Layout& layout() { return run().layout; }
// Bars are 5 pixels wide on the 1024x768 layout and grow as the lines do.
int barWidth() { return 5 * layout().lineWidth; }
// p pixels of the 1024x768 layout in whole pixels of this one.
int wholePixels(double p) { return layout().wholeGraphPixels(p); }
// Pixels of the 1024x768 layout per user unit: n / sx user units are n of its pixels.
double layoutPixelsPerUnitX(const CPCanvas& c) { return c.pixelsPerUnitX() / layout().graphScale; }
double layoutPixelsPerUnitY(const CPCanvas& c) { return c.pixelsPerUnitY() / layout().graphScale; }

// The count axis reaches the number of particles: heights given for 80 particles are
// multiplied by this.
double unit() { return boltzParticles() / 80.0; }

// The log scale runs from a quarter decade below 1 to the number of particles, over the
// heights the linear scale gives to 0..N; smaller counts lie on the axis' foot.
constexpr double logFloor = -0.25;
double countY(double count)
{
    if (!boltzmannSettings().logScale) return count;
    if (count <= 0 || std::log10(count) <= logFloor) return 0;
    return 80 * unit() * (std::log10(count) - logFloor) / (std::log10(boltzParticles()) - logFloor);
}
bool onLogScale(double count) { return !boltzmannSettings().logScale || (count > 0 && std::log10(count) > logFloor); }

// A bar's piece from count height `low` up to `high` at x: from its top down, the row of
// `low` left out, so that a bar standing on the axis ends just above it, a bar of 0 draws
// nothing and the axis is never covered.
void drawBar(CPCanvas& c, double x, double low, double high, CPColor colour)
{
    c.penColor(colour);
    c.move(x, high);
    // A wide axis reaches above the row of 0 by (width - 1) / 2.
    const int foot = low == 0 ? c.toRow(0) - (layout().lineWidth - 1) / 2 : c.toRow(low);
    if (c.currentY() < foot) c._draw(c.currentX(), foot);
}

// The mean bars: each old bar erased whole, each new one drawn whole.
template <class Mean>
void drawMeanBars(CPCanvas& c, const Mean* means, Mean* olds)
{
    c.penWidthM(barWidth());
    for (int L = 0; L <= maxEnergy; ++L) {
        if (olds[L] > 0 && onLogScale(olds[L])) drawBar(c, L + 0.2, 0, countY(olds[L]), CPColor::toRGB(white));
        if (means[L] > 0 && onLogScale(means[L])) drawBar(c, L + 0.2, 0, countY(means[L]), run().colour(ColourRole::meanBars));
        olds[L] = means[L];
    }
}

// With the legend on, the fit is dashed, so that it is told from the theory's solid line
// without their colours.
CPCanvas::PenStyle fitStyle() { return run().showLegend ? CPCanvas::PenStyle::dashes : CPCanvas::PenStyle::solid; }

// A sample line from x = 5 to 7 at height h, with its label after it.
void drawLegendLine(CPCanvas& c, int width, CPColor colour, double h, const char* label,
                    CPCanvas::PenStyle style = CPCanvas::PenStyle::solid)
{
    c.penWidthM(width);
    c.penColor(colour);
    c.penStyle(style);
    c.move(5, h);
    c.draw(7, h);
    c.penStyle(CPCanvas::PenStyle::solid);
    c.move(7.3, h);
    c.text(label);
}

void drawLegend(CPCanvas& c)
{
    const double u = unit();
    const std::string after = trArgs("After t = %1:", {std::to_string(startMeanTime())});
    c.move(5, 65 * u);
    c.text(after.c_str());
    drawLegendLine(c, barWidth(), run().colour(ColourRole::meanBars), 60 * u, tr("Mean"));
    drawLegendLine(c, run().layout.lineWidth, run().colour(ColourRole::fit), 55 * u, tr("Fit"), fitStyle());
}

// The curve through the points in y, in red, or in solid white to erase it.
void traceCurve(CPCanvas& c, CPColor colour, CPCanvas::PenStyle style = fitStyle())
{
    BoltzGraphsDrawn& d = drawn();
    c.penWidthM(run().layout.lineWidth);
    c.penColor(colour);
    c.penStyle(style);
    c.move(0.2, countY(d.y[0]));
    // On the log scale the curve ends where it falls below the axis' foot.
    for (int i = 1; i < maxPoints && onLogScale(d.y[i]); ++i)
        c.draw(i / 10.0 + 0.2, countY(d.y[i]));
    c.penStyle(CPCanvas::PenStyle::solid);
}

CPColor theoryColor() { return run().colour(ColourRole::theory); }

// The predicted mean occupation of the levels: a line with a small square at each level,
// over the mean bars.
void drawTheory(CPCanvas& c)
{
    c.penWidthM(run().layout.lineWidth);
    c.penColor(theoryColor());
    c.fillColor(theoryColor());
    for (int L = 0; L <= maxEnergy; ++L) {
        const double n = expectedOccupation(boltzParticles(), model().quanta, L);
        if (!onLogScale(n)) break;
        if (L == 0)
            c.move(L + 0.2, countY(n));
        else
            c.draw(L + 0.2, countY(n));
        const int col = c.currentX(), row = c.currentY(), r = 2 * layout().lineWidth;
        c._rectangle(col - r, row - r, col + r, row + r);
        c._move(col, row);
    }
}

// The legend's rows below "Fit" keep at least a text's height apart, as on low screens
// five counts are fewer rows than that: each row's text would cut the one above.
double legendRowBelow(CPCanvas& c, double above, double wanted)
{
    const TextExtent e = defaultTextRenderer().measure(c.font(), "Mg");
    const int gap = c.toRow(wanted) - c.toRow(above), least = e.ascent + e.descent;
    return gap >= least ? wanted : above - (least + 0.5) / c.pixelsPerUnitY();
}

void drawTheoryLegend(CPCanvas& c)
{
    const double u = unit();
    double h = 55 * u;
    if (boltzmannSettings().showTheory) {
        h = legendRowBelow(c, h, 50 * u);
        drawLegendLine(c, run().layout.lineWidth, theoryColor(), h, tr("Theory"));
        const int col = c.toColumn(6), row = c.toRow(h), r = 2 * layout().lineWidth;
        c.fillColor(theoryColor());
        c._rectangle(col - r, row - r, col + r, row + r);
    }
    if (boltzmannSettings().logScale) {
        h = legendRowBelow(c, h, 45 * u);
        c.move(5, h);
        c.text(tr("Zero means not shown"));
    }
}

// The count axis' ticks and their labels: 0, N/2 and N, or 1, 10, 100 on the log scale.
void drawCountTicks(CPCanvas& c, double sx)
{
    const double u = unit();
    struct Tick {
        double y;
        std::string text;
    };
    std::vector<Tick> ticks;
    if (boltzmannSettings().logScale) {
        for (int v = 1; v <= boltzParticles(); v *= 10) ticks.push_back({countY(v), std::to_string(v)});
    } else {
        ticks = {{0, "0"}, {boltzParticles() / 2.0, std::to_string(boltzParticles() / 2)},
                 {double(boltzParticles()), std::to_string(boltzParticles())}};
    }
    for (const Tick& tick : ticks) {
        c.move(-0.2, tick.y);
        c.draw(-0.2 - 5 / sx, tick.y);
        // "0" starts 15 pixels left of the axis and "40" 25, a baseline one count below;
        // a longer label no further left than the canvas' edge at -1.
        const double left = std::max(-1.0, -0.2 - (5 + 10 * double(tick.text.size())) / sx);
        c.move(left, tick.y - 1 * u);
        c.text(tick.text.c_str());
    }
}

void eraseCurve(CPCanvas& c) { traceCurve(c, CPColor::toRGB(white), CPCanvas::PenStyle::solid); }

const char* countTitle() { return tr(boltzmannSettings().logScale ? N_("Number (log)") : N_("Number")); }

// On the log scale the largest counts reach the top of the axis, where the linear scale's
// title stands, and a single particle's bar stands higher than "Energy" 10 pixels above the
// axis: the count title goes above the axis and "Energy" under the level labels, and the
// window grows to hold them, by at least what the linear scale leaves there.
int titleGap() { return wholePixels(4); }  // pixels between the count title's cell and the axis' top
TextExtent extentOf(CPCanvas& c, const char* s) { return defaultTextRenderer().measure(c.font(), s); }
int energyBaselineBelow(const TextExtent& e) { return wholePixels(15) + e.ascent + e.descent; }  // pixels under the axis

void countWindow(CPCanvas& c)
{
    const double u = unit();
    double top = 84 * u, bottom = -8 * u;
    if (boltzmannSettings().logScale) {
        const TextExtent title = extentOf(c, countTitle()), energy = extentOf(c, tr("Energy"));
        const double above = title.ascent + title.descent + titleGap() + 1, rows = c.height() - 1;
        const double below = energyBaselineBelow(energy) + energy.descent + 1;
        if (rows > 2 * (above + below)) {
            for (int i = 0; i < 2; ++i) {
                top = std::max(84 * u, (80 * u * rows - above * bottom) / (rows - above));
                bottom = std::min(-8 * u, -(below * top + u * rows) / (rows - below));
            }
        }
    }
    c.window(-1.0, 11.0, bottom, top);
}

void drawAxisTitles(CPCanvas& c, double sx, double sy)
{
    const double u = unit();
    if (!boltzmannSettings().logScale) {
        c.move(10 - 10 / sx, 10 / sy);
        c.text(tr("Energy"));
        c.move(5 / sx, 80 * u - 10 / sy);
        c.text(countTitle());
        return;
    }
    const TextExtent energy = extentOf(c, tr("Energy"));
    c.move(10.2, 0);
    c._move(c.currentX() - energy.advance, c.currentY() + energyBaselineBelow(energy));
    c.text(tr("Energy"));
    c.move(5 / sx, 80 * u);
    c._move(c.currentX(), c.currentY() - titleGap() - extentOf(c, countTitle()).descent);
    c.text(countTitle());
}

}  // namespace

bool curveShownBoltz() { return drawn().curveShown; }

void drawGraphicsBoltz()
{
    BoltzGraphsDrawn& d = drawn();
    CPCanvas& c = graphics();
    countWindow(c);  // the log scale may have been switched
    c.clear(CPColor::toRGB(white));
    drawScaffoldBoltz();
    if (!d.first)
        drawLegend(c);
    c.penWidthM(barWidth());
    c.penColor(run().colour(ColourRole::meanBars));
    for (int L = 0; L <= maxEnergy; ++L) {
        const double mean = ensembleOn() ? d.ensembleMeanOld[L] : double(d.bMeanold[L]);
        if (mean > 0 && onLogScale(mean)) drawBar(c, L + 0.2, 0, countY(mean), run().colour(ColourRole::meanBars));
    }
    if (d.curveShown)
        traceCurve(c, run().colour(ColourRole::fit));
    if (boltzmannSettings().showTheory) drawTheory(c);
    c.penColor(CPColor::toRGB(black));
}

void setBoltz()
{
    graphics().window(-1.0, 11.0, -8.0, 84.0);
    fitPanelTextBoltz();
}

void fitGraphTextBoltz()
{
    graphTextFont(run().pG->canvas(), run().layout);
    CPCanvas& c = graphics();
    textface::Room room;
    room.wholeLetters = layout().graphScale > 1.0;  // the larger layouts
    // The level labels hang 15 pixels below the axis, under ticks 5 pixels long; "80"
    // has its baseline one count below the top of the count axis.
    const double u = unit();
    room.maxAscent = std::min(wholePixels(15 - 5), c.toRow(79 * u));
    room.maxDescent = c.height() - c.toRow(-15 / layoutPixelsPerUnitY(c));
    // A level label ends before the next one; "Energy" starts 10 pixels left of level 10.
    const int levelWidth = c.toColumn(10) - c.toColumn(9) - 1;
    // A count label of n digits starts 5 + 10 n pixels left of the axis, or at the edge.
    const int axis = c.toColumn(-0.2);
    const auto countRoom = [axis](const std::string& text) {
        return std::min(wholePixels(10 * double(text.size())), axis - wholePixels(5));
    };
    const std::string all = std::to_string(boltzParticles()), halfText = std::to_string(boltzParticles() / 2);
    room.texts = {{"0", wholePixels(15 - 5)}, {halfText, countRoom(halfText)}, {all, countRoom(all)},
                  {"E10", std::min(levelWidth, c.width() - c.toColumn(10))},
                  {tr("Energy"), c.width() - c.toColumn(10) + wholePixels(10)}};
    c.fitText(room);
}

void drawBaseBoltz()
{
    BoltzGraphsDrawn& d = drawn();
    d.curveShown = false;
    countWindow(graphics());
    fitGraphTextBoltz();  // the count labels follow the number of particles
    graphics().clear(CPColor::toRGB(white));
    // All runs start with the same counts.
    for (int L = 0; L <= maxEnergy; ++L) {
        d.meanCountOld[L] = model().b[L];
        d.ensembleMeanOld[L] = 0;
    }
    drawScaffoldBoltz();
}

void drawScaffoldBoltz()
{
    CPCanvas& c = graphics();
    const double sx = layoutPixelsPerUnitX(c);
    const double sy = layoutPixelsPerUnitY(c);
    c.penColor(CPColor::toRGB(black));
    c.penWidthM(layout().lineWidth);

    const double u = unit();
    c.move(-0.2, 0);
    c.draw(10.2, 0);
    c.move(-0.2, 0);
    c.draw(-0.2, 80 * u);

    drawAxisTitles(c, sx, sy);

    char eStr[4];
    for (int L = 0; L <= maxEnergy; ++L) {
        c.move(L + 0.1, 0);
        c.draw(L + 0.1, -5 / sy);
        c.move(L, -15 / sy);
        c.text("E");
        std::snprintf(eStr, sizeof eStr, "%1d", L);
        c.text(eStr);
    }

    drawCountTicks(c, sx);

    c.penWidthM(barWidth());
    for (int L = 0; L <= maxEnergy; ++L) {
        // The bars as drawn last: the counts, or the runs' mean counts.
        const float count = ensembleOn() ? drawn().meanCountOld[L] : static_cast<float>(model().b[L]);
        drawBar(c, L, 0, countY(count), CPColor::toRGB(black));
    }
    if (boltzmannSettings().showTheory) drawTheory(c);
    drawTheoryLegend(c);
    c.penColor(CPColor::toRGB(black));
}

void drawBoltz()
{
    const BoltzModel& m = model();
    BoltzGraphsDrawn& d = drawn();
    CPCanvas& c = graphics();
    c.penWidthM(barWidth());
    bool changed = false;
    if (ensembleOn()) {
        for (int L = 0; L <= maxEnergy; ++L) {
            const float mean = static_cast<float>(ensembleCountBoltz(L).mean);
            if (c.toRow(countY(mean)) == c.toRow(countY(d.meanCountOld[L])))
                continue;
            changed = true;
            drawBar(c, L, countY(std::min(mean, d.meanCountOld[L])), countY(std::max(mean, d.meanCountOld[L])),
                    CPColor::toRGB(mean > d.meanCountOld[L] ? black : white));
            d.meanCountOld[L] = mean;
        }
    }
    for (int L = 0; L <= maxEnergy && !ensembleOn(); ++L) {
        if (d.bold[L] == m.b[L])
            continue;
        changed = true;
        // The piece between the two counts, as a fresh bar of the higher one draws it.
        drawBar(c, L, countY(std::min(m.b[L], d.bold[L])), countY(std::max(m.b[L], d.bold[L])),
                CPColor::toRGB(m.b[L] > d.bold[L] ? black : white));
        d.bold[L] = m.b[L];
    }
    // The fitted curve lies over the bars: where a bar changed under it, it is drawn again.
    if (changed && d.curveShown) {
        traceCurve(c, run().colour(ColourRole::fit));
        c.penWidthM(barWidth());
    }
    if (changed && boltzmannSettings().showTheory) {
        drawTheory(c);
        c.penWidthM(barWidth());
    }
}

void drawMeanBoltz()
{
    BoltzGraphsDrawn& d = drawn();
    if (!isMeanTimeBoltz(run().t))
        return;
    CPCanvas& c = graphics();

    if (d.first) {
        d.first = false;
        drawLegend(c);
    } else if (d.curveShown) {
        // Erasing takes the pixels of whatever the curve crossed: the axes, ticks, labels,
        // bars and legend are drawn again, so the window shows what a fresh drawing of
        // this state shows.
        eraseCurve(c);
        d.curveShown = false;
        drawScaffoldBoltz();
        drawLegend(c);
    }

    if (ensembleOn()) {
        computeEnsembleMeanBoltz(run().t, d.ensembleMean);
        drawMeanBars(c, d.ensembleMean, d.ensembleMeanOld);
    } else {
        computeMeanBoltz(model().btot, run().t, d.bMean);
        drawMeanBars(c, d.bMean, d.bMeanold);
    }

    drawDistBoltz();
    if (boltzmannSettings().showTheory) drawTheory(c);
}

void drawDistBoltz()
{
    BoltzGraphsDrawn& d = drawn();
    CPCanvas& c = graphics();
    const BoltzFit fit = ensembleOn() ? fitBoltz(d.ensembleMean) : fitBoltz(d.bMean);
    c.penWidthM(run().layout.lineWidth);
    c.penColor(run().colour(ColourRole::fit));

    if (fit.defined) {
        for (int i = 0; i < maxPoints; ++i)
            d.y[i] = fitCurveBoltz(fit, i);
        traceCurve(c, run().colour(ColourRole::fit));
        d.curveShown = true;
    }

    writeTemperatureBoltz(fit.defined, fit.T);
}

void redrawGraphicsBoltz() { drawGraphicsBoltz(); }
