#include "entropy/ensemble_graph.h"

#include "app/simulation/layout.h"
#include "entropy/ensemble.h"
#include "entropy/entropy.h"
#include "entropy/graph.h"
#include "entropy/state.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The curves in the order they are drawn: system 1, system 2, the total.
constexpr int curves = KelvoEnsembleCurves::curves;
constexpr ColourRole curveRoles[curves] = {ColourRole::curve1, ColourRole::curve2, ColourRole::total};
// How far a band's shade lies from its curve's colour towards white.
constexpr double bandLightness = 0.75;

using EnsemblePoint = KelvoEnsembleCurves::Point;
KelvoEnsembleCurves& bands() { return kelvoState(run()).ensembleCurves; }
KelvoTimeCurves& means() { return kelvoState(run()).curves; }

CPCanvas& graph() { return run().pG->canvas(); }

CPColor curveColor(int c) { return run().colour(curveRoles[c]); }

CPColor lighter(CPColor c, double f)
{
    const auto mix = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v + f * (255 - v))); };
    return CPColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}
// Black's band is light grey.
CPColor bandColor(int c) { return lighter(curveColor(c), run().noColor ? 0.8 : bandLightness); }

// The columns a piece from t0 to t1 enters: those after t0's, and t0's own at the first
// piece. Bands and reference lines are drawn only there, so that they never cover the
// means already drawn in a column.
struct Columns {
    int first, last;
};
Columns newColumns(const CPCanvas& c, double t0, double t1)
{
    const int x0 = c.toColumn(t0);
    return {t0 == 0 ? x0 : x0 + 1, c.toColumn(t1)};
}

// The band of one curve between two times, column by column: the rows between the
// interpolated bounds, both included, kept inside the plot area.
void drawBandPiece(CPCanvas& c, double t0, double low0, double high0, double t1, double low1, double high1)
{
    const int x0 = c.toColumn(t0);
    const int x1 = c.toColumn(t1);
    const Columns columns = newColumns(c, t0, t1);
    const int top = c.toRow(maxEntropy()) + 1;
    const int bottom = c.toRow(0) - 1;
    for (int x = columns.first; x <= columns.last; ++x) {
        const double f = x1 == x0 ? 1.0 : double(x - x0) / double(x1 - x0);
        const double low = low0 + f * (low1 - low0);
        const double high = high0 + f * (high1 - high0);
        const int yHigh = std::max(top, c.toRow(high));
        const int yLow = std::min(bottom, c.toRow(low));
        if (yHigh > yLow) continue;
        c._move(x, yHigh);
        c._draw(x, yLow + 1);
    }
}

void drawPiece(const EnsemblePoint& p)
{
    CPCanvas& c = graph();
    KelvoTimeCurves& m = means();
    double (&lowOld)[curves] = bands().lowOld;
    double (&highOld)[curves] = bands().highOld;
    const double x0 = double(m.told);
    const double x1 = double(p.t);
    double* olds[curves] = {&m.S1old, &m.S2old, &m.Sold};

    // Bands first, then the reference lines and the means over them.
    c.penWidthM(1);
    for (int k = curves - 1; k >= 0; --k) {
        const double low = p.mean[k] - p.sd[k];
        const double high = p.mean[k] + p.sd[k];
        c.penColor(bandColor(k));
        drawBandPiece(c, x0, lowOld[k], highOld[k], x1, low, high);
        lowOld[k] = low;
        highOld[k] = high;
    }
    const SplitEntropy q = splitEntropy(equilSplit());
    const double equilibrium[curves] = {q.S1, q.S2, q.S};
    const Columns columns = newColumns(c, x0, x1);
    c.penWidthM(run().layout.lineWidth);
    if (columns.first <= columns.last)
        for (int k = 0; k < curves; ++k) {
            c.penColor(curveColor(k));
            c._move(columns.first, c.toRow(equilibrium[k]));
            c._draw(columns.last + 1, c.toRow(equilibrium[k]));
        }
    for (int k = 0; k < curves; ++k) {
        const double mean = p.mean[k];
        c.penColor(curveColor(k));
        c.move(x0, *olds[k]);
        c.draw(x1, mean);
        *olds[k] = mean;
    }
    c.penWidthM(1);
    m.told = static_cast<std::int32_t>(p.t);
}

void startPieces()
{
    KelvoTimeCurves& m = means();
    m.told = 0;
    m.S1old = m.S2old = m.Sold = 0.0f;
    KelvoEnsembleCurves& b = bands();
    std::fill(b.lowOld, b.lowOld + curves, 0.0);
    std::fill(b.highOld, b.highOld + curves, 0.0);
}

}  // namespace

void resetEnsembleGraphKelvo()
{
    startPieces();
    bands().history.clear();
}

void drawEnsembleKelvo(long t, const KelvoEnsembleState& s)
{
    const EnsemblePoint p{t, {s.S1.mean, s.S2.mean, s.S.mean}, {s.S1.sd, s.S2.sd, s.S.sd}};
    bands().history.push_back(p);
    drawPiece(p);
}

void redrawEnsembleGraphKelvo()
{
    drawPlotKelvo();
    drawEquilibriumKelvo();
    startPieces();
    for (const EnsemblePoint& p : bands().history) drawPiece(p);
}
