/*
 * Draws the Graphics window in the view chosen and keeps the little it needs to do so: a point of
 * time and quanta in B for each period shown, and the counts per split. Entropies are not kept but
 * worked out from the split at each drawing, so a change of unit or of view needs only a redraw.
 * The time view grows by one curve piece a period, while the other two views are drawn anew for
 * each state. The history must be cleared after the model has its new sizes and before the first
 * point is noted.
 */
#include "einstein/graph.h"
#include "einstein/settings.h"

#include "einstein/einstein.h"
#include "einstein/state.h"

#include "app/simulation/ensemble.h"
#include "app/simulation/layout.h"
#include "app/simulation/run.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"
#include "platform/text_renderer.h"
#include "platform/translation.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Point = EinsteinGraphDrawn::Point;
EinsteinGraphDrawn& drawn() { return einsteinState(run()).graph; }

CPCanvas& graph() { return run().pG->canvas(); }
// The curves of solid A, solid B and the total, in the run's colours.
constexpr int colourA = 0, colourB = 1, colourTotal = 2;
CPColor colour(int index)
{
    return run().colour(index == colourA ? ColourRole::curve1 : index == colourB ? ColourRole::curve2 : ColourRole::total);
}

const EinsteinSizes& sizes() { return shownEinstein().sizes; }
int allQuanta() { return sizes().quanta; }

// The top of the entropy axis: a round number a tenth above the largest total entropy.
double entropyTop()
{
    // The step follows the size of the values: a largest entropy of 120 takes steps of 10, so 132
    // is rounded up to 140; one of 12 takes steps of 1, so 13.2 becomes 14.
    double largest = 0;
    for (int k = 0; k <= allQuanta(); ++k) largest = std::max(largest, shownEntropy(einsteinSplit(sizes(), k).S));
    const double step = largest > 50 ? 10 : largest > 5 ? 1 : 0.1;
    return step * std::ceil(1.1 * largest / step);
}

std::string number(double v)
{
    // Whole values are written without decimals, others with two significant digits: 140 gives
    // "140", 0.0347 gives "0.035".
    char s[32];
    if (v == std::floor(v) && std::fabs(v) < 1e9)
        std::snprintf(s, sizeof s, "%.0f", v);
    else
        std::snprintf(s, sizeof s, "%.2g", v);
    return s;
}

// A label whose baseline's left end is `dx`, `dy` pixels off the user point (x, y).
void label(double x, double y, int dx, int dy, const std::string& s)
{
    CPCanvas& c = graph();
    // The first move goes to the user point; the second shifts it in pixels, so the gap to the
    // axis stays the same whatever the window's scale.
    c.move(x, y);
    c._move(c.currentX() + dx, c.currentY() + dy);
    c.text(localNumber(s).c_str());
}

// Measures the localized text, the same one that label draws, so that right-aligned and centred
// labels sit where they should.
int textWidth(const std::string& s) { return defaultTextRenderer().measure(graph().font(), localNumber(s).c_str()).advance; }

// The frame of a plot over left..right and 0..top, with its ends labelled and titled.
void drawFrame(double right, double top, const std::string& xText, const std::string& yText,
               const std::string& rightText, const std::string& topText)
{
    CPCanvas& c = graph();
    c.penWidthM(run().layout.lineWidth);
    c.penColor(CPColor::toRGB(cpcolor::black));
    c.move(0, top);
    c.draw(0, 0);
    c.draw(right, 0);
    const int gap = run().layout.wholeGraphPixels(5);
    const int row = run().layout.wholeGraphPixels(15);
    label(0, 0, -gap - textWidth("0"), 0, "0");
    label(0, top, -gap - textWidth(topText), gap, topText);
    label(right, 0, -textWidth(rightText) / 2, row, rightText);
    label(0, 0, 0, row, "0");
    label(right, 0, -textWidth(xText), -gap, xText);
    label(0, top, gap, row, yText);
}

const char* entropyTitle() { return einsteinSettings().entropyInK ? tr("Entropy (k)") : tr("Entropy (bit)"); }

double timeLimit() { return einsteinTimeLimit(sizes()); }

void timeWindow()
{
    // Both the full drawing and each later curve piece set this window, so a piece lands on the
    // scale of the frame drawn before it. The tenth left of and below the origin holds the axis
    // labels.
    const double top = entropyTop(), limit = timeLimit();
    graph().window(-limit / 10, limit + limit / 20, -0.1 * top, 1.05 * top);
}

// The entropies of the most probable split, as lines across the time plot.
void drawReferenceLines()
{
    CPCanvas& c = graph();
    const EinsteinSplit q = einsteinSplit(sizes(), mostProbableEinsteinSplit(sizes()));
    for (const auto& [S, index] : {std::pair{q.SA, colourA}, {q.SB, colourB}, {q.S, colourTotal}}) {
        c.penWidthM(1);
        c.penColor(colour(index));
        c.move(0, shownEntropy(S));
        c.draw(timeLimit(), shownEntropy(S));
    }
}

void drawCurvePiece(const Point& from, const Point& to)
{
    // Only the two end splits are known, so the entropies run straight between them, even though
    // the split may have wandered within the period.
    CPCanvas& c = graph();
    const EinsteinSplit a = einsteinSplit(sizes(), from.quantaB), b = einsteinSplit(sizes(), to.quantaB);
    c.penWidthM(run().layout.lineWidth);
    for (const auto& [Sa, Sb, index] :
         {std::tuple{a.SA, b.SA, colourA}, std::tuple{a.SB, b.SB, colourB}, std::tuple{a.S, b.S, colourTotal}}) {
        c.penColor(colour(index));
        c.move(from.t, shownEntropy(Sa));
        c.draw(to.t, shownEntropy(Sb));
    }
}

void drawTimeView()
{
    EinsteinGraphDrawn& d = drawn();
    timeWindow();
    drawFrame(timeLimit(), entropyTop(), tr("Time (steps)"), entropyTitle(), std::to_string(std::int64_t(timeLimit())),
              number(entropyTop()));
    drawReferenceLines();
    // The first point is the start at t = 0, so n points give n - 1 pieces and a history of one
    // point draws none.
    for (std::size_t i = 1; i < d.history.size(); ++i) drawCurvePiece(d.history[i - 1], d.history[i]);
}

// Splits along x as quanta in A, 0..q.
void drawSplitView()
{
    EinsteinGraphDrawn& d = drawn();
    CPCanvas& c = graph();
    const std::vector<double> p = einsteinSplitProbabilities(sizes());
    double all = 0;
    for (std::int64_t n : d.splitCounts) all += double(n);
    // The axis must hold both the exact peak and the tallest bar. Early in a run the bars win:
    // three of four periods at one split make a share of 0.75, and the axis ends at 0.825.
    double top = *std::max_element(p.begin(), p.end());
    for (std::int64_t n : d.splitCounts)
        if (all > 0) top = std::max(top, double(n) / all);
    top *= 1.1;
    const int q = allQuanta();
    // The extra unit on either side leaves room for the bars at 0 and q, also with few quanta: for
    // q = 6 the window runs from -1.6 to 7.3.
    c.window(-0.1 * q - 1, 1.05 * q + 1, -0.1 * top, 1.05 * top);
    drawFrame(q, top, tr("Quanta in A"), ensembleOn() ? tr("Share of runs") : tr("Share of periods"),
              std::to_string(q), number(top));
    // The shares seen as bars, their exact probability as a line over them.
    const int barWidth = std::max(1, int(c.pixelsPerUnitX() * 0.8));
    // Four fifths of the distance between two splits, which leaves gaps between the bars, but at
    // least one pixel so that they do not vanish when the splits lie closer than that.
    c.penWidthM(barWidth);
    c.penColor(colour(colourB));
    // The counts are indexed by quanta in B but the axis shows quanta in A, hence q - k: with q =
    // 6 the count at k = 2 stands at x = 4. In a single run the sum is 0 until the first period is
    // noted, and no bar is drawn.
    for (int k = 0; k <= q && all > 0; ++k) {
        const double share = double(d.splitCounts[std::size_t(k)]) / all;
        if (share <= 0) continue;
        c.move(q - k, 0);
        c.draw(q - k, share);
    }
    c.penWidthM(run().layout.lineWidth);
    c.penColor(colour(colourTotal));
    c.move(q, p[0]);
    for (int k = 1; k <= q; ++k) c.draw(q - k, p[std::size_t(k)]);
}

// S_A(q_A), S_B(q - q_A) and their sum over every split; the split now marked.
void drawCurveView()
{
    CPCanvas& c = graph();
    const int q = allQuanta();
    const double top = entropyTop();
    c.window(-0.1 * q - 1, 1.05 * q + 1, -0.1 * top, 1.05 * top);
    drawFrame(q, top, tr("Quanta in A"), entropyTitle(), std::to_string(q), number(top));
    std::vector<EinsteinSplit> splits;
    for (int k = 0; k <= q; ++k) splits.push_back(einsteinSplit(sizes(), k));
    c.penWidthM(run().layout.lineWidth);
    for (int which = 0; which < 3; ++which) {
        c.penColor(colour(which == 0 ? colourA : which == 1 ? colourB : colourTotal));
        const auto S = [&](int k) {
            const EinsteinSplit& s = splits[std::size_t(k)];
            return shownEntropy(which == 0 ? s.SA : which == 1 ? s.SB : s.S);
        };
        // k = 0 means all quanta in A, so each curve starts at the right end and is drawn
        // leftwards.
        c.move(q, S(0));
        for (int k = 1; k <= q; ++k) c.draw(q - k, S(k));
    }
    // The split now, as a line from the axis up.
    const int quantaA = q - shownEinstein().quantaB;
    c.penColor(CPColor::toRGB(cpcolor::black));
    c.penWidthM(1);
    c.move(quantaA, 0);
    c.draw(quantaA, shownEntropy(splits[std::size_t(shownEinstein().quantaB)].S));
}

}  // namespace

void clearHistoryEinstein()
{
    EinsteinGraphDrawn& d = drawn();
    d.history.clear();
    // One count for each split 0..q, with q from the shown model: had the model not been reset
    // first, the vector would have the old run's length and notePeriodEinstein could index past
    // its end.
    d.splitCounts.assign(std::size_t(allQuanta() + 1), 0);
}

void notePeriodEinstein(std::int32_t t, int quantaB)
{
    EinsteinGraphDrawn& d = drawn();
    d.history.push_back({t, static_cast<std::int16_t>(quantaB)});
    // The start is no period and is not counted, or split 0 would gain a share it did not earn. An
    // ensemble's counts are replaced whole by setSplitCountsEinstein instead.
    if (!ensembleOn() && t > 0) ++d.splitCounts[std::size_t(quantaB)];
}

const std::vector<std::int64_t>& splitCountsEinstein() { return drawn().splitCounts; }

void setSplitCountsEinstein(const std::vector<std::int64_t>& counts) { drawn().splitCounts = counts; }

void redrawGraphEinstein()
{
    CPCanvas& c = graph();
    c.clear();
    graphTextFont(c, run().layout);
    switch (einsteinSettings().view) {
    case EinsteinView::time: drawTimeView(); break;
    case EinsteinView::split: drawSplitView(); break;
    case EinsteinView::curve: drawCurveView(); break;
    }
}

void drawPeriodGraphEinstein()
{
    EinsteinGraphDrawn& d = drawn();
    // The period's point must already be noted, since the piece joins the last two. The other
    // views are left to showStateGraphEinstein.
    if (einsteinSettings().view == EinsteinView::time && d.history.size() >= 2) {
        timeWindow();
        drawCurvePiece(d.history[d.history.size() - 2], d.history.back());
    }
}

void showStateGraphEinstein()
{
    // A changed split moves the mark or the height of the bars, which cannot be done by drawing on
    // top, so these views start from a cleared canvas.
    if (einsteinSettings().view != EinsteinView::time) redrawGraphEinstein();
}
