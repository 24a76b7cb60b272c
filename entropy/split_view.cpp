#include "entropy/split_view.h"

#include "app/simulation/ensemble.h"
#include "entropy/entropy.h"
#include "entropy/state.h"
#include "entropy/theory.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"
#include "platform/text_renderer.h"
#include "platform/translation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace {

KelvoSplitBars& bars() { return kelvoState(run()).splitBars; }

CPCanvas& graph() { return run().pG->canvas(); }
const EntropySizes& runSizes() { return shownKelvo().sizes; }
int highest() { return highestSplit(runSizes().cells1, runSizes().cells2, runSizes().quanta); }

CPColor barColor() { return run().colour(ColourRole::splitBars); }
CPColor markColor() { return run().colour(ColourRole::splitMarks); }

// A round top above the largest probability, with room for the bars to grow beyond it.
double roundedTop(double largest)
{
    const double step = largest < 0.2 ? 0.05 : 0.1;
    return std::min(1.0, step * std::ceil(1.3 * largest / step));
}

// The half width of a bar and of a mark in pixels, from the distance of two splits.
int barHalfWidth() { return std::max(0, static_cast<int>(0.35 * graph().pixelsPerUnitX())); }
int markHalfWidth() { return std::max(1, static_cast<int>(0.45 * graph().pixelsPerUnitX())); }

int axisRow() { return graph().toRow(0); }

double largestFraction()
{
    KelvoSplitBars& b = bars();
    const double all = std::accumulate(b.periods.begin(), b.periods.end(), 0.0);
    if (all <= 0) return 0;
    return *std::max_element(b.periods.begin(), b.periods.end()) / all;
}

// The axis top that shows every bar whole: the probabilities' own, unless a bar stands
// above it (all runs at the start's split, or the first periods of a run).
double wantedTop()
{
    KelvoSplitBars& b = bars();
    const double largest = largestFraction();
    return largest > b.predictedTop ? roundedTop(largest) : b.predictedTop;
}

// Whether the axis must be drawn again: a bar is above its top, or all bars have fallen
// well below it. The gap keeps the axis from changing back and forth every period.
bool axisOutgrown()
{
    KelvoSplitBars& b = bars();
    const double largest = largestFraction();
    return largest > b.fractionTop || (wantedTop() < b.fractionTop && largest < 0.6 * b.fractionTop);
}

void label(double x, double y, const char* s)
{
    graph().move(x, y);
    graph().text(s);
}

// p pixels of the 1024x768 layout, in user units and in whole pixels of this one.
double pixelsX(double p) { return run().layout.graphPixels(p) / graph().pixelsPerUnitX(); }
double pixelsY(double p) { return run().layout.graphPixels(p) / graph().pixelsPerUnitY(); }
int wholePixels(double p) { return run().layout.wholeGraphPixels(p); }

void drawMark(int k)
{
    KelvoSplitBars& b = bars();
    CPCanvas& c = graph();
    if (b.predicted[std::size_t(k)] > b.fractionTop) return;
    const int x = c.toColumn(k);
    const int y = c.toRow(b.predicted[std::size_t(k)]);
    c.fillColor(markColor());
    c.penColor(markColor());
    c._rectangle(x - markHalfWidth(), y - 1, x + markHalfWidth(), y);
}

// Fills the bar of split k between two rows, both included, in `colour`.
void fillBar(int k, int rowA, int rowB, CPColor colour)
{
    CPCanvas& c = graph();
    const int x = c.toColumn(k);
    c.penColor(colour);
    c.fillColor(colour);
    c._rectangle(x - barHalfWidth(), rowA, x + barHalfWidth(), rowB);
}

// A label every `step` splits, so that at most about ten fit under the axis.
int labelStep(int top)
{
    for (int step : {1, 2, 5, 10, 20, 25, 50})
        if (top / step <= 10) return step;
    return 100;
}

void drawLegend()
{
    KelvoSplitBars& b = bars();
    CPCanvas& c = graph();
    // Above the plot, where no bar reaches.
    const double x = 0.55 * (highest() + 1) - 0.5;
    const double y1 = b.fractionTop + pixelsY(26), y2 = b.fractionTop + pixelsY(10);
    const int col = c.toColumn(x);
    c.penColor(barColor());
    c.fillColor(barColor());
    c._rectangle(col, c.toRow(y1) - wholePixels(8), col + wholePixels(12), c.toRow(y1));
    label(x + pixelsX(18), y1, tr(ensembleOn() ? N_("Runs at the split") : N_("Periods at the split")));
    c.penColor(markColor());
    c.fillColor(markColor());
    c._rectangle(col, c.toRow(y2) - wholePixels(4), col + wholePixels(12), c.toRow(y2) - wholePixels(3));
    label(x + pixelsX(18), y2, tr("Counted arrangements"));
}

}  // namespace

const std::vector<std::int32_t>& splitPeriodsKelvo() { return bars().periods; }

void clearSplitCountsKelvo()
{
    KelvoSplitBars& b = bars();
    b.periods.assign(std::size_t(highest() + 1), 0);
    b.barTop.clear();
    b.fractionTop = 0;  // a reset's axes take the top of the probabilities again
}

void countSplitKelvo(int split)
{
    KelvoSplitBars& b = bars();
    if (split >= 0 && split < int(b.periods.size())) ++b.periods[std::size_t(split)];
}

void setSplitCountsKelvo(const std::vector<long>& runs)
{
    KelvoSplitBars& b = bars();
    for (std::size_t k = 0; k < b.periods.size(); ++k)
        b.periods[k] = k < runs.size() ? static_cast<std::int32_t>(runs[k]) : 0;
}

void drawSplitAxesKelvo()
{
    KelvoSplitBars& b = bars();
    const EntropySizes& s = runSizes();
    const int top = highest();
    b.predicted = splitDistribution(s.cells1, s.cells2, s.quanta);
    b.predictedTop = roundedTop(*std::max_element(b.predicted.begin(), b.predicted.end()));
    // Drawn afresh, the axis keeps the top it had while that still suits the bars.
    if (b.fractionTop < b.predictedTop || axisOutgrown()) b.fractionTop = wantedTop();
    CPCanvas& c = graph();
    const double left = -0.5 - 0.12 * (top + 1), right = top + 0.5 + 0.03 * (top + 1);
    // The axis' title goes under the split labels, out of the bars' way: the window
    // reaches down far enough to hold both rows.
    const char* title = tr("Quanta in system 2");
    const TextExtent e = defaultTextRenderer().measure(c.font(), title);
    const int titleBaseline = wholePixels(15) + e.ascent + e.descent;
    const double below = titleBaseline + e.descent + 1, rows = c.height() - 1;
    const double bottom = rows > 2 * below ? std::min(-0.1 * b.fractionTop, -below * 1.25 * b.fractionTop / (rows - below))
                                           : -0.1 * b.fractionTop;
    c.window(left, right, bottom, 1.25 * b.fractionTop);

    c.clear(c.bkColor());
    c.penWidthM(run().layout.lineWidth);
    c.penColor(CPColor::toRGB(cpcolor::black));
    c.move(-0.5, 0);
    c.draw(top + 0.5, 0);
    c.move(-0.5, 0);
    c.draw(-0.5, b.fractionTop);
    c.move(top + 0.5, 0);
    c._move(c.currentX() - e.advance, c.currentY() + titleBaseline);
    c.text(title);
    label(-0.5 + pixelsX(10), b.fractionTop + pixelsY(26), tr(ensembleOn() ? N_("Fraction of runs") : N_("Fraction of periods")));

    char text[16];
    const int step = labelStep(top);
    for (int k = 0; k <= top; k += step) {
        c.penColor(CPColor::toRGB(cpcolor::black));
        c.move(k, 0);
        c.draw(k, -pixelsY(5));
        std::snprintf(text, sizeof text, "%d", k);
        label(k - pixelsX(4) * double(std::string(text).size()), -pixelsY(15), text);
    }
    for (double f : {0.0, b.fractionTop}) {
        c.move(-0.5, f);
        c.draw(-0.5 - pixelsX(5), f);
        std::snprintf(text, sizeof text, "%.2f", f);
        label(-0.5 - pixelsX(40), f, localNumber(text).c_str());
    }
    drawLegend();

    b.barTop.assign(std::size_t(top + 1), axisRow());
    for (int k = 0; k <= top; ++k) drawMark(k);
}

void drawSplitBarsKelvo()
{
    KelvoSplitBars& b = bars();
    if (b.barTop.size() != b.periods.size()) return;  // the axes are not drawn yet
    if (axisOutgrown()) drawSplitAxesKelvo();
    CPCanvas& c = graph();
    const double all = std::accumulate(b.periods.begin(), b.periods.end(), 0.0);
    const int floor = axisRow();
    const CPColor white = CPColor::toRGB(cpcolor::white);
    for (std::size_t k = 0; k < b.periods.size(); ++k) {
        const double fraction = all > 0 ? std::min(b.fractionTop, b.periods[k] / all) : 0.0;
        // A bar of no periods leaves the axis alone.
        const int row = b.periods[k] > 0 ? std::min(floor - 1, c.toRow(fraction)) : floor;
        const int old = b.barTop[k];
        if (row == old) continue;
        if (row < old)
            fillBar(int(k), row, old - 1, barColor());
        else
            fillBar(int(k), old, row - 1, white);
        b.barTop[k] = row;
        drawMark(int(k));
    }
}
