#include "boltzmann/graphs.h"

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/globals.h"
#include "app/layout.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/ensemble.h"
#include "boltzmann/fit.h"
#include "boltzmann/values_panel.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace cpcolor;

// A fit that could not be computed leaves no curve to erase at the next mean display.
bool curveShown = false;

// An ensemble's histogram shows the mean counts over the runs, as last drawn.
float meanCountOld[maxEnergy + 1];

// Green and red turn black when the user asked for no colour.
CPColor shade(int index)
{
    return CPColor::toRGB(noColor ? black : index);
}

CPCanvas& graphics() { return pG->canvas(); }

// A sample line from x = 5 to 7 at height h, with its label after it.
void drawLegendLine(CPCanvas& c, int width, CPColor colour, double h, const char* label)
{
    c.penWidthM(width);
    c.penColor(colour);
    c.move(5, h);
    c.draw(7, h);
    c.move(7.3, h);
    c.text(label);
}

void drawLegend(CPCanvas& c)
{
    c.move(5, 65);
    c.text("After t = 500:");
    drawLegendLine(c, 5, shade(green), 60, "Mean");
    drawLegendLine(c, lineWidth, shade(red), 55, "Fit");
}

// The curve through the points in y, in red, or in white to erase it.
void traceCurve(CPCanvas& c, CPColor colour)
{
    c.penWidthM(lineWidth);
    c.penColor(colour);
    c.move(0.2, y[0]);
    for (int i = 1; i < maxPoints; ++i)
        c.draw(i / 10.0 + 0.2, y[i]);
}

void eraseCurve(CPCanvas& c) { traceCurve(c, CPColor::toRGB(white)); }

}  // namespace

bool curveShownBoltz() { return curveShown; }

void drawGraphicsBoltz()
{
    CPCanvas& c = graphics();
    c.clear(CPColor::toRGB(white));
    drawScaffoldBoltz();
    if (!first)
        drawLegend(c);
    c.penWidthM(5);
    c.penColor(shade(green));
    for (int L = 0; L <= maxEnergy; ++L) {
        if (bMeanold[L] > 0) {
            c.move(L + 0.2, 0);
            c.draw(L + 0.2, bMeanold[L]);
        }
    }
    if (curveShown)
        traceCurve(c, shade(red));
    c.penColor(CPColor::toRGB(black));
}

void setBoltz()
{
    useBoltzMenu();
    graphics().window(-1.0, 11.0, -8.0, 84.0);
    fitGraphTextBoltz();
    fitPanelTextBoltz();
    reset();
    pG->activate();
}

void fitGraphTextBoltz()
{
    CPCanvas& c = graphics();
    textface::Room room;
    // The level labels hang 15 pixels below the axis, under ticks 5 pixels long; "80"
    // has its baseline one count below the top of the count axis.
    room.maxAscent = std::min(15 - 5, c.toRow(79));
    room.maxDescent = c.height() - c.toRow(-1 - 15 / c.pixelsPerUnitY());
    // A level label ends before the next one; "Energy" starts 10 pixels left of level 10.
    const int levelWidth = c.toColumn(10) - c.toColumn(9) - 1;
    room.texts = {{"0", 15 - 5}, {"40", 25 - 5}, {"80", 25 - 5}, {"E10", std::min(levelWidth, c.width() - c.toColumn(10))},
                  {"Energy", c.width() - c.toColumn(10) + 10}};
    c.fitText(room);
}

void drawBaseBoltz()
{
    curveShown = false;
    graphics().clear(CPColor::toRGB(white));
    // All runs start with the same counts.
    for (int L = 0; L <= maxEnergy; ++L)
        meanCountOld[L] = b[L];
    drawScaffoldBoltz();
}

void drawScaffoldBoltz()
{
    CPCanvas& c = graphics();
    const double sx = c.pixelsPerUnitX();
    const double sy = c.pixelsPerUnitY();
    c.penColor(CPColor::toRGB(black));
    c.penWidthM(1);

    c.move(-0.2, -1);
    c.draw(10.2, -1);
    c.move(-0.2, -1);
    c.draw(-0.2, 80);

    c.move(10 - 10 / sx, 10 / sy);
    c.text("Energy");
    c.move(5 / sx, 80 - 10 / sy);
    c.text("Number");

    char eStr[4];
    for (int L = 0; L <= maxEnergy; ++L) {
        c.move(L + 0.1, -1);
        c.draw(L + 0.1, -1 - 5 / sy);
        c.move(L, -1 - 15 / sy);
        c.text("E");
        std::snprintf(eStr, sizeof eStr, "%1d", L);
        c.text(eStr);
    }

    c.move(-0.2, -1);
    c.draw(-0.2 - 5 / sx, -1);
    c.move(-0.2 - 15 / sx, -2);
    c.text("0");
    c.move(-0.2, 40);
    c.draw(-0.2 - 5 / sx, 40);
    c.move(-0.2 - 25 / sx, 39);
    c.text("40");
    c.move(-0.2, 80);
    c.draw(-0.2 - 5 / sx, 80);
    c.move(-0.2 - 25 / sx, 79);
    c.text("80");

    c.penWidthM(5);
    for (int L = 0; L <= maxEnergy; ++L) {
        // The bars as drawn last: the counts, or the runs' mean counts.
        const float count = ensembleOn() ? meanCountOld[L] : static_cast<float>(b[L]);
        c.penColor(CPColor::toRGB(black));
        c.move(L, -1);
        c.draw(L, count);
        if (count == 0) {
            c.penColor(CPColor::toRGB(white));
            c.move(L, 1);
            c.draw(L, 0);
        }
    }
    for (int L = 0; L <= maxEnergy; ++L) {
        c.penColor(shade(green));
        c.move(L + 0.2, -1);
        c.draw(L + 0.2, 0);
        c.penColor(CPColor::toRGB(white));
        c.move(L + 0.2, 1);
        c.draw(L + 0.2, 0);
    }
    c.penColor(CPColor::toRGB(black));
}

void drawBoltz()
{
    CPCanvas& c = graphics();
    c.penWidthM(5);
    bool changed = false;
    if (ensembleOn()) {
        for (int L = 0; L <= maxEnergy; ++L) {
            const float mean = static_cast<float>(ensembleCountBoltz(L).mean);
            if (c.toRow(mean) == c.toRow(meanCountOld[L]))
                continue;
            changed = true;
            c.penColor(CPColor::toRGB(mean > meanCountOld[L] ? black : white));
            c.move(L, std::min(mean, meanCountOld[L]));
            c.draw(L, std::max(mean, meanCountOld[L]));
            meanCountOld[L] = mean;
        }
    }
    for (int L = 0; L <= maxEnergy && !ensembleOn(); ++L) {
        if (bold[L] == b[L])
            continue;
        changed = true;
        // From the lower count to the higher, as a fresh bar is drawn from its foot: the
        // end left out, the bar ends on the row where a fresh bar of b[L] ends.
        c.penColor(CPColor::toRGB(b[L] > bold[L] ? black : white));
        c.move(L, std::min(b[L], bold[L]));
        c.draw(L, std::max(b[L], bold[L]));
        bold[L] = b[L];
    }
    // The fitted curve lies over the bars: where a bar changed under it, it is drawn again.
    if (changed && curveShown) {
        traceCurve(c, shade(red));
        c.penWidthM(5);
    }
}

void drawMeanBoltz()
{
    if (!isMeanTimeBoltz(t))
        return;
    CPCanvas& c = graphics();

    if (first) {
        first = false;
        drawLegend(c);
    } else if (curveShown) {
        // Erasing takes the pixels of whatever the curve crossed: the axes, ticks, labels,
        // bars and legend are drawn again, so the window shows what a fresh drawing of
        // this state shows.
        eraseCurve(c);
        curveShown = false;
        drawScaffoldBoltz();
        drawLegend(c);
    }

    c.penWidthM(5);
    if (ensembleOn())
        computeEnsembleMeanBoltz(t, bMean);
    else
        computeMeanBoltz(btot, t, bMean);
    for (int L = 0; L <= maxEnergy; ++L) {
        if (bMeanold[L] > 0) {
            c.penColor(CPColor::toRGB(white));
            c.move(L + 0.2, 0);
            c.draw(L + 0.2, bMeanold[L]);
        }
        if (bMean[L] > 0) {
            c.penColor(shade(green));
            c.move(L + 0.2, 0);
            c.draw(L + 0.2, bMean[L]);
        }
        bMeanold[L] = bMean[L];
    }

    drawDistBoltz();
}

void drawDistBoltz()
{
    CPCanvas& c = graphics();
    const BoltzFit fit = fitBoltz(bMean);
    c.penWidthM(lineWidth);
    c.penColor(shade(red));

    if (fit.defined) {
        y[0] = fitCurveBoltz(fit, 0);
        c.move(0.2, y[0]);
        for (int i = 1; i < maxPoints; ++i) {
            y[i] = fitCurveBoltz(fit, i);
            c.draw(i / 10.0 + 0.2, y[i]);
        }
        curveShown = true;
    }

    writeTemperatureBoltz(fit.defined, fit.T);
}
