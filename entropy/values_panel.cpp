/*
 * Fills the Results window with rows of labelled values and passes each period's state on to the
 * graph and the System window. showValuesKelvo draws the graph side first, then the panel and the
 * cells; each half can also be called by itself. ensembleOn() decides at each step whether the
 * rows hold one run's split or an ensemble's means. What was last written is kept in the run's
 * KelvoPanelDrawn, so a period that changes only the time rewrites one row. forgetPanelTextsKelvo
 * discards that memory, after which the next write goes through every row.
 */
#include "entropy/entropy.h"
#include "entropy/settings.h"
#include "entropy/values_panel.h"
#include "entropy/split_view.h"
#include "entropy/system_view.h"
#include "entropy/graph.h"
#include "entropy/ensemble.h"
#include "entropy/ensemble_graph.h"
#include "entropy/state.h"

#include "app/simulation/ensemble.h"
#include "app/simulation/run.h"
#include "app/simulation/panel_value.h"
#include "platform/cp_canvas.h"
#include "platform/cp_window.h"
#include "platform/translation.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each tail is nine characters long, so a ten-character number makes a text of nineteen characters
// whatever its unit.
constexpr const char* nineBlanks = "         ";
constexpr const char* bitTail = " bit     ";
constexpr const char* notDefined = N_("not def.");
constexpr const char* percentTail = " %       ";

// The rows the Results window's height is divided into.
constexpr int panelRows = kelvoPanelRows;

PanelGeometry geometry() { return panelGeometry(run().layout, panelRows); }

std::string formatted(const char* format, double v, const char* tail)
{
    char strValue[30];
    std::snprintf(strValue, sizeof strValue, format, v);
    return strValue + std::string(tail);
}

std::string count(long n)
{
    char strValue[30];
    std::snprintf(strValue, sizeof strValue, "%10ld", n);
    return strValue + std::string(nineBlanks);
}

std::string temperature(std::optional<double> T)
{
    return T ? formatted("%10.2f", *T, nineBlanks) : std::string(notDefined) + nineBlanks;
}

using SplitShown = KelvoSplitShown;
KelvoPanelDrawn& drawn() { return kelvoState(run()).panel; }

// The time must stay in row 0: writePanelValuesKelvo writes that row by itself and the others from
// row 1. A row that shows a further field needs that field in sameSplit too, or its changes can go
// unwritten.
const PanelRow<SplitShown> splitRows[panelRows] = {
    {N_(" Time steps:"), [](const SplitShown& s) { return count(s.t); }},
    {N_(" Energy system 1:"), [](const SplitShown& s) { return count(s.quanta1); }},
    {N_(" Energy system 2:"), [](const SplitShown& s) { return count(s.quanta2); }},
    {N_(" Entropy system 1:"), [](const SplitShown& s) { return formatted("%10.2f", s.q.S1, bitTail); }},
    {N_(" Entropy system 2:"), [](const SplitShown& s) { return formatted("%10.2f", s.q.S2, bitTail); }},
    {N_(" Total entropy:"), [](const SplitShown& s) { return formatted("%10.2f", s.q.S, bitTail); }},
    {N_(" Temp. system 1:"), [](const SplitShown& s) { return temperature(s.q.T1); }},
    {N_(" Temp. system 2:"), [](const SplitShown& s) { return temperature(s.q.T2); }},
};

// An ensemble's panel: the means, the runs and the share of them at the equilibrium
// split, whose number the last label names.
struct EnsembleShown {
    long t;
    // A reference, so this struct must not outlive the state it was made from; it is built for a
    // single writeRows call.
    const KelvoEnsembleState& s;
    int split;
};

const PanelRow<EnsembleShown> ensembleRows[panelRows] = {
    {N_(" Time steps:"), [](const EnsembleShown& e) { return count(e.t); }},
    {N_(" Mean energy sys. 1:"), [](const EnsembleShown& e) { return formatted("%10.2f", e.s.E1.mean, nineBlanks); }},
    {N_(" Mean energy sys. 2:"), [](const EnsembleShown& e) { return formatted("%10.2f", e.s.E2.mean, nineBlanks); }},
    {N_(" Mean entropy sys. 1:"), [](const EnsembleShown& e) { return formatted("%10.2f", e.s.S1.mean, bitTail); }},
    {N_(" Mean entropy sys. 2:"), [](const EnsembleShown& e) { return formatted("%10.2f", e.s.S2.mean, bitTail); }},
    {N_(" Mean total entropy:"), [](const EnsembleShown& e) { return formatted("%10.2f", e.s.S.mean, bitTail); }},
    {N_(" Runs:"), [](const EnsembleShown& e) { return count(e.s.runs); }},
    {N_(" Runs at split %1:"),
     [](const EnsembleShown& e) {
         // With 50 of 200 runs at the split this gives 25.00. The split must be a valid index into
         // splitCounts.
         const double share = 100.0 * double(e.s.splitCounts[std::size_t(e.split)]) / double(e.s.runs);
         return formatted("%10.2f", share, percentTail);
     }},
};

std::vector<const char*> rowLabels()
{
    std::vector<const char*> shown;
    if (!ensembleOn()) {
        for (const auto& row : splitRows) shown.push_back(tr(row.label));
        return shown;
    }
    // The last label is left out here because its %1 must first be replaced by the split's number.
    for (int j = 0; j + 1 < panelRows; ++j) shown.push_back(tr(ensembleRows[j].label));
    // The text is kept in the run's state because the returned pointer must stay valid after this
    // function ends. A later call in ensemble mode assigns the string again, so don't hold the
    // pointer across calls.
    std::string& splitLabel = drawn().splitLabel;
    splitLabel = trArgs(ensembleRows[panelRows - 1].label, {std::to_string(equilSplit())});
    shown.push_back(splitLabel.c_str());
    return shown;
}

CPCanvas& panel() { return run().pT->canvas(); }

template <class Shown, std::size_t n>
void writeRows(const PanelRow<Shown> (&rows)[n], const Shown& shown, int from)
{
    const PanelGeometry g = geometry();
    PanelTexts& lastTexts = drawn().lastTexts;
    for (int j = from; j < int(n); ++j) lastTexts.write(panel(), g, j, rows[j].value(shown));
}

// Compares everything the rows show except the time, which differs from period to period and would
// defeat the comparison.
bool sameSplit(const SplitShown& a, const SplitShown& b)
{
    return a.quanta1 == b.quanta1 && a.quanta2 == b.quanta2 && a.q.S1 == b.q.S1 && a.q.S2 == b.q.S2 &&
           a.q.S == b.q.S && a.q.T1 == b.q.T1 && a.q.T2 == b.q.T2;
}

void writeEnsembleValuesKelvo(const KelvoEnsembleState& s)
{
    writeRows(ensembleRows, EnsembleShown{long(run().t), s, equilSplit()}, 0);
    // The rows now hold ensemble values. Without the reset, a single run at the remembered split
    // would return early and leave them standing.
    drawn().lastSplit.reset();
}

}  // namespace

void forgetPanelTextsKelvo()
{
    // Both memories must go together: with lastSplit kept, an unchanged split would rewrite the
    // time row only.
    drawn().lastTexts.forget();
    drawn().lastSplit.reset();
}

void writePanelValuesKelvo(const SplitEntropy& q)
{
    const KelvoModel& m = shownKelvo();
    // System 1 holds what system 2 does not: of 20 quanta with hot2 at 5, it has 15.
    const SplitShown shown{long(run().t), m.sizes.quanta - m.hot2, m.hot2, q};
    std::optional<SplitShown>& lastSplit = drawn().lastSplit;
    drawn().lastTexts.write(panel(), geometry(), 0, splitRows[0].value(shown));
    // Most periods change only the time: the other rows are not even formatted then.
    if (lastSplit && sameSplit(*lastSplit, shown)) return;
    lastSplit = shown;
    writeRows(splitRows, shown, 1);
}

void drawPeriodKelvo()
{
    if (ensembleOn()) {
        const KelvoEnsembleState& s = ensembleStateKelvo();
        // The split view shows the share of the runs at each split now.
        setSplitCountsKelvo(s.splitCounts);
        // The bars are drawn from the counts set just above, so that call has to come first.
        if (entropySettings().splitView)
            drawSplitBarsKelvo();
        else
            drawEnsembleKelvo(run().t, s);
        return;
    }
    const SplitEntropy q = splitEntropy(shownKelvo().hot2);
    drawKelvo(run().t, q.S1, q.S2, q.S);
}

void showStateKelvo()
{
    if (ensembleOn())
        writeEnsembleValuesKelvo(ensembleStateKelvo());
    else
        writePanelValuesKelvo(splitEntropy(shownKelvo().hot2));
    drawSystemKelvo();
}

void showValuesKelvo()
{
    drawPeriodKelvo();
    showStateKelvo();
}

void fitPanelTextKelvo()
{
    // The widest values: the time limit, the largest entropy, a temperature; an
    // ensemble's share of runs.
    std::vector<const char*> widest{"    200000", "     59.52 bit", "     99.99", tr(notDefined)};
    // The largest share, all runs at the split, padded to ten characters as the row's format pads
    // it.
    if (ensembleOn()) widest.push_back("    100.00 %");
    panel().fitText(panelTextRoom(geometry(), panelRows, rowLabels(), widest));
}

void drawPanelLabelsKelvo()
{
    drawPanelLabels(panel(), geometry(), rowLabels(), panelRows - 1);
}

const std::string& lastPanelTextKelvo(int j) { return drawn().lastTexts.text(j); }

// An index outside the rows throws std::out_of_range.
const char* panelLabelKelvo(int j) { return rowLabels().at(std::size_t(j)); }
