#include "entropy/entropy.h"
#include "entropy/settings.h"
#include "entropy/graph.h"
#include "entropy/ensemble_graph.h"
#include "entropy/split_view.h"
#include "entropy/system_view.h"
#include "entropy/theory.h"
#include "entropy/values_panel.h"

#include "entropy/state.h"

#include "app/simulation/ensemble.h"
#include "app/simulation/layout.h"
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

KelvoTimeCurves& curves() { return kelvoState(run()).curves; }

double endTime() { return maxTimeE(); }

CPCanvas& graph() { return run().pG->canvas(); }

// A distance of p pixels of the 1024x768 layout, in user units of the Graphics window.
double pixelsX(double p) { return run().layout.graphPixels(p) / graph().pixelsPerUnitX(); }
double pixelsY(double p) { return run().layout.graphPixels(p) / graph().pixelsPerUnitY(); }
// p pixels of the 1024x768 layout in whole pixels of this one.
int wholePixels(double p) { return run().layout.wholeGraphPixels(p); }

// The curves: system 1, system 2, the total, in the run's colours.
constexpr int system1Color = 0, system2Color = 1, totalColor = 2;
CPColor curveColor(int index)
{
    return run().colour(index == system1Color   ? ColourRole::curve1
                        : index == system2Color ? ColourRole::curve2
                                                : ColourRole::total);
}

// Without colours and with the legend, the curves and their reference lines are told
// apart by their patterns: system 1 dashed, system 2 dotted, the total solid.
using PenStyle = CPCanvas::PenStyle;
PenStyle curveStyle(int index)
{
    if (!run().noColor || !run().showLegend) return PenStyle::solid;
    return index == system1Color ? PenStyle::dashes : index == system2Color ? PenStyle::dots : PenStyle::solid;
}
void useCurvePen(CPCanvas& c, int index)
{
    c.penColor(curveColor(index));
    c.penStyle(curveStyle(index));
}


void label(double x, double y, const char* s)
{
    graph().move(x, y);
    graph().text(s);
}

// 200000 as "200'000".
std::string stepsText(std::int64_t n)
{
    const std::string digits = std::to_string(n);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += '\'';
        text += digits[i];
    }
    return text;
}

// A label that ends near x: offsets were chosen for the seven characters of "100'000".
double labelOffset(double offsetFor7, const std::string& text) { return offsetFor7 * double(text.size()) / 7.0; }

TextExtent graphTextExtent(const char* s) { return defaultTextRenderer().measure(graph().font(), s); }

// "Time (steps)" stands in the plot's lower right corner, 10 pixels above the axis, where
// the curves of large systems never come. Where the curves spend more than this share of
// the periods under its top at equilibrium, it goes under the step labels instead.
constexpr double timeTitleCrossings = 0.1;
bool timeTitleBelow()
{
    const EntropySizes& s = shownKelvo().sizes;
    const double bitsPerRow = 1.15 * maxEntropy() / (graph().height() - 1);
    const double titleTop = (run().layout.graphPixels(10) + graphTextExtent(tr("Time (steps)")).ascent) * bitsPerRow;
    const std::vector<double> p = splitDistribution(s.cells1, s.cells2, s.quanta);
    double under = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const SplitEntropy q = splitEntropy(int(k));
        if (std::min(q.S1, q.S2) < titleTop) under += p[k];
    }
    return under > timeTitleCrossings;
}

// The baseline of a title under the axis' labels, in pixels below the axis, and the
// window's bottom that holds it when the plot spans `above` units over the axis.
int titleBelowBaseline(const TextExtent& e) { return wholePixels(15) + e.ascent + e.descent; }
double bottomForTitleBelow(const TextExtent& e, double above)
{
    const double below = titleBelowBaseline(e) + e.descent + 1, rows = graph().height() - 1;
    return rows > 2 * below ? -below * above / (rows - below) : 0;
}

// "Entropy (bit)" stands 20 pixels under the frame's top. No curve rises above the
// total's reference line, the entropy of the most probable split; where that line would
// cross the title, the title goes above the frame.
bool entropyTitleAbove(double bottom, double top)
{
    const TextExtent e = graphTextExtent(tr("Entropy (bit)"));
    const double rowsPerBit = (graph().height() - 1) / (top - bottom);
    return (maxEntropy() - splitEntropy(equilSplit()).S) * rowsPerBit <
           run().layout.graphPixels(20) + e.descent + run().layout.lineWidth + 1;
}
int entropyTitleGap() { return wholePixels(3); }  // between the title's cell and the frame above

void timeWindow()
{
    KelvoTimeCurves& k = curves();
    const std::int32_t limit = maxTimeE();
    const float axisTop = maxEntropy();
    double top = 1.05 * axisTop, bottom = -0.1 * axisTop;
    k.timeTitleUnder = timeTitleBelow();
    const auto lowerBottom = [&] {
        if (k.timeTitleUnder)
            bottom = std::min(-0.1 * axisTop, bottomForTitleBelow(graphTextExtent(tr("Time (steps)")), top));
    };
    lowerBottom();
    k.entropyTitleOver = entropyTitleAbove(bottom, top);
    if (k.entropyTitleOver) {
        const TextExtent e = graphTextExtent(tr("Entropy (bit)"));
        const double room = e.ascent + e.descent + entropyTitleGap() + 1, rows = graph().height() - 1;
        if (rows > 3 * room) top = std::max(top, (axisTop * rows - room * bottom) / (rows - room));
        lowerBottom();
    }
    graph().window(-limit / 10, limit + limit / 20, bottom, top);
}

// "13.9": the value of a reference line as its label shows it, before the decimal comma.
std::string referenceText(double v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%2.1f", double(v));
    return text;
}

// How far left of the axis a label starts, no further than the window's edge: "13.9" 30
// pixels, ending before the axis' ticks; longer labels further.
double leftOfAxis(double pixels) { return std::min(pixels, graph().toColumn(0) / run().layout.graphScale); }
// The texts of larger layouts are set a little wider for their size than those of the
// 1024x768 layout, whose small size the hinting narrows: the labels left of the axis start
// further left by that.
double widerText() { return run().layout.graphScale > 1.0 ? 1.1 : 1.0; }
double referenceLabelOffset(const std::string& text)
{
    return leftOfAxis(30.0 * widerText() * double(std::max<std::size_t>(4, text.size())) / 4);
}

std::string topText()
{
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", double(maxEntropy()));
    return text;
}
double topLabelOffset(const std::string& text)
{
    return leftOfAxis(25.0 * widerText() * double(std::max<std::size_t>(2, text.size())) / 2);
}

struct ReferenceLabel {
    double value;
    std::string text;
    int baseline;  // row
    bool shown;
};

// The labels of the reference lines of system 1, system 2 and the total, each at its
// line unless it would overlap the axis' "0" or a label below it: then it stands just
// above that one. A "0.0" on the axis' "0" and a second label of the same text are left out.
std::vector<ReferenceLabel> referenceLabels(const SplitEntropy& q)
{
    CPCanvas& c = graph();
    const TextExtent e = graphTextExtent("0");
    std::vector<ReferenceLabel> labels;
    for (double v : {q.S1, q.S2, q.S}) labels.push_back({v, referenceText(v), c.toRow(v), true});
    std::vector<std::size_t> upward = {0, 1, 2};
    std::stable_sort(upward.begin(), upward.end(), [&](auto a, auto b) { return labels[a].value < labels[b].value; });
    const int height = e.ascent + e.descent;
    int below = c.toRow(0);  // the baseline of the highest label placed so far
    std::string belowText = "0";
    for (std::size_t i : upward) {
        ReferenceLabel& l = labels[i];
        if (l.baseline > below - height) {
            if (l.text == belowText || (below == c.toRow(0) && l.text == "0.0")) {
                l.shown = false;
                continue;
            }
            l.baseline = below - height;
        }
        below = l.baseline;
        belowText = l.text;
    }
    return labels;
}

// The legend, in the right half of the plot, in the widest space between the reference
// lines (or the axis and the frame): the curves come near their lines after the first
// tenth of a run and keep close to them. The demon keeps them far below the two upper
// lines: there the legend goes above the lower systems' line. A sample of each curve's
// line, then its name; a last row says what the straight lines are.
void drawLegendKelvo(const SplitEntropy& q)
{
    CPCanvas& c = graph();
    const Layout& l = run().layout;
    std::vector<double> levels = {0, q.S1, q.S2, q.S, maxEntropy()};
    if (entropySettings().putDemon) levels = {std::max(q.S1, q.S2), q.S, maxEntropy()};
    std::sort(levels.begin(), levels.end());
    double low = 0, high = 0;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i)
        if (levels[i + 1] - levels[i] > high - low) low = levels[i], high = levels[i + 1];
    const TextExtent e = graphTextExtent("Mg");
    const int pitch = e.ascent + e.descent;
    const int rows = 4;
    const int top = (c.toRow(high) + c.toRow(low)) / 2 - rows * pitch / 2 + e.ascent;  // first baseline
    const int left = c.toColumn(0.55 * endTime()), sample = wholePixels(40), gap = wholePixels(8);
    struct Row {
        int colour;
        const char* text;
    };
    const Row curves[] = {{system1Color, tr("System 1")}, {system2Color, tr("System 2")}, {totalColor, tr("Total")}};
    c.penWidthM(l.lineWidth);
    for (int i = 0; i < 3; ++i) {
        const int baseline = top + i * pitch, middle = baseline - e.ascent / 2;
        useCurvePen(c, curves[i].colour);
        c._move(left, middle);
        c._draw(left + sample, middle);
        c.penStyle(PenStyle::solid);
        c._move(left + sample + gap, baseline);
        c.text(curves[i].text);
    }
    c._move(left, top + 3 * pitch);
    c.text(tr("Straight lines: the equilibrium"));
    c.penColor(CPColor::toRGB(cpcolor::black));
}

// One piece of each curve, from the previous point to (t, S1, S2, S).
void drawPieces(long t, double S1, double S2, double S)
{
    CPCanvas& c = graph();
    KelvoTimeCurves& k = curves();
    const double x0 = double(k.told);
    const double x1 = double(t);

    c.penWidthM(run().layout.lineWidth);
    useCurvePen(c, system1Color);
    c.move(x0, k.S1old);
    c.draw(x1, S1);
    useCurvePen(c, system2Color);
    c.move(x0, k.S2old);
    c.draw(x1, S2);
    useCurvePen(c, totalColor);
    c.move(x0, k.Sold);
    c.draw(x1, S);
    c.penStyle(PenStyle::solid);

    k.told = static_cast<std::int32_t>(t);
    k.S1old = S1;
    k.S2old = S2;
    k.Sold = S;
}

}  // namespace

void setKelvo()
{
    timeWindow();
    fitGraphTextKelvo();
    fitPanelTextKelvo();
    drawBarsKelvo();
}

void fitGraphTextKelvo()
{
    graphTextFont(run().pG->canvas(), run().layout);
    CPCanvas& c = graph();
    const float top = maxEntropy();
    textface::Room room;
    room.wholeLetters = run().layout.graphScale > 1.0;  // the larger layouts
    // The x-axis labels hang 15 pixels below the axis, under ticks 5 pixels long; the top
    // label has its baseline on the top line of the frame.
    room.maxAscent = std::min(wholePixels(15 - 5), c.toRow(top));
    room.maxDescent = c.height() - c.toRow(-pixelsY(15));
    // Left of the axis the labels end before the 5-pixel ticks.
    const auto [S1, S2, S, T1, T2] = splitEntropy(equilSplit());
    for (double v : {S1, S2, S}) {
        const std::string text = referenceText(v);
        room.texts.push_back({text, static_cast<int>(run().layout.graphPixels(referenceLabelOffset(text) - 5))});
    }
    const std::string topLabel = topText(), last = stepsText(maxTimeE());
    const int rightMargin = c.width() - c.toColumn(endTime());
    const Layout& l = run().layout;
    room.texts.push_back({topLabel, static_cast<int>(l.graphPixels(topLabelOffset(topLabel) - 5))});
    room.texts.push_back({"0", wholePixels(15 - 5)});
    room.texts.push_back({tr("Time (steps)"), wholePixels(100)});
    room.texts.push_back({last, static_cast<int>(l.graphPixels(labelOffset(30, last))) + rightMargin});
    c.fitText(room);
}

void clearHistoryKelvo()
{
    curves().history.clear();
    clearSplitCountsKelvo();
}

void drawPlotKelvo()
{
    KelvoTimeCurves& k = curves();
    timeWindow();
    fitGraphTextKelvo();  // the labels follow the sizes
    if (entropySettings().splitView) {
        drawSplitAxesKelvo();
        return;
    }
    timeWindow();  // the time title's room follows the text
    CPCanvas& c = graph();
    const double end = endTime();
    const float top = maxEntropy();
    c.clear(c.bkColor());
    c.penWidthM(run().layout.lineWidth);  // the frame and ticks as wide as the curves
    c.penColor(CPColor::toRGB(cpcolor::black));

    c.move(0, 0);
    c.draw(end, 0);
    c.draw(end, top);
    c.draw(0, top);
    c.draw(0, 0);

    if (k.timeTitleUnder) {
        const TextExtent e = graphTextExtent(tr("Time (steps)"));
        c.move(end, 0);
        c._move(c.currentX() - e.advance, c.currentY() + titleBelowBaseline(e));
        c.text(tr("Time (steps)"));
    } else {
        label(end - pixelsX(100), pixelsY(10), tr("Time (steps)"));
    }
    if (k.entropyTitleOver) {
        c.move(pixelsX(10), top);
        c._move(c.currentX(), c.currentY() - entropyTitleGap() - graphTextExtent(tr("Entropy (bit)")).descent - 1);
        c.text(tr("Entropy (bit)"));
    } else {
        label(pixelsX(10), top - pixelsY(20), tr("Entropy (bit)"));
    }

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
    const std::string topLabel = topText();
    label(-pixelsX(topLabelOffset(topLabel)), top, topLabel.c_str());
}

void drawEquilibriumKelvo()
{
    if (entropySettings().splitView) return;  // the split view marks every split's probability instead
    const auto [S1, S2, S, T1, T2] = splitEntropy(equilSplit());
    CPCanvas& c = graph();
    const double end = endTime();

    c.penWidthM(run().layout.lineWidth);
    useCurvePen(c, system1Color);
    c.move(0, S1);
    c.draw(end, S1);
    useCurvePen(c, system2Color);
    c.move(0, S2);
    c.draw(end, S2);
    useCurvePen(c, totalColor);
    c.move(0, S);
    c.draw(end, S);
    c.penStyle(PenStyle::solid);

    // Ticks and labels keep the pen of the total line.
    for (const ReferenceLabel& l : referenceLabels({S1, S2, S, T1, T2})) {
        c.move(0, l.value);
        c.draw(-pixelsX(5), l.value);
        if (!l.shown) continue;
        c.move(-pixelsX(referenceLabelOffset(l.text)), l.value);
        c._move(c.currentX(), l.baseline);
        c.text(localNumber(l.text).c_str());
    }
    if (run().showLegend) drawLegendKelvo({S1, S2, S, T1, T2});
}

void notePeriodKelvo(long t)
{
    const std::int16_t split = shownKelvo().hot2;
    curves().history.push_back({static_cast<std::int32_t>(t), split});
    if (t > 0) countSplitKelvo(split);
}

void drawKelvo(long t, double S1, double S2, double S)
{
    notePeriodKelvo(t);
    if (entropySettings().splitView) {
        KelvoTimeCurves& k = curves();
        k.told = static_cast<std::int32_t>(t);
        k.S1old = S1;
        k.S2old = S2;
        k.Sold = S;
        drawSplitBarsKelvo();
        return;
    }
    drawPieces(t, S1, S2, S);
}

void redrawGraphKelvo()
{
    if (ensembleOn() && !entropySettings().splitView) {
        redrawEnsembleGraphKelvo();
        return;
    }
    drawPlotKelvo();
    if (entropySettings().splitView) {
        drawSplitBarsKelvo();
        return;
    }
    drawEquilibriumKelvo();
    KelvoTimeCurves& k = curves();
    k.told = 0;
    k.S1old = k.S2old = k.Sold = 0.0f;
    for (const KelvoTimeCurves::Point& p : k.history) {
        const SplitEntropy q = splitEntropy(p.split);
        drawPieces(p.t, q.S1, q.S2, q.S);
    }
}
