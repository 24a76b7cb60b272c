#include "entropy/entropy.h"
#include "entropy/values_panel.h"
#include "entropy/split_view.h"
#include "entropy/system_view.h"
#include "entropy/graph.h"
#include "entropy/ensemble.h"
#include "entropy/ensemble_graph.h"

#include "app/simulation/ensemble.h"
#include "app/simulation/run.h"
#include "app/simulation/layout.h"
#include "app/simulation/panel_value.h"
#include "platform/cp_canvas.h"
#include "platform/cp_window.h"
#include "platform/translation.h"

#include <array>
#include <vector>
#include <iterator>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* nineBlanks = "         ";
constexpr const char* bitTail = " bit     ";
constexpr const char* notDefined = N_("not def.");
constexpr const char* percentTail = " %       ";

constexpr const char* labels[tPanelRows] = {
    N_(" Time steps:"),       N_(" Energy system 1:"), N_(" Energy system 2:"), N_(" Entropy system 1:"),
    N_(" Entropy system 2:"), N_(" Total entropy:"),   N_(" Temp. system 1:"),  N_(" Temp. system 2:"),
};
// An ensemble's panel: the means, the runs and the share of them at the equilibrium
// split, whose number follows the sizes.
constexpr const char* ensembleLabels[tPanelRows - 1] = {
    N_(" Time steps:"),          N_(" Mean energy sys. 1:"), N_(" Mean energy sys. 2:"), N_(" Mean entropy sys. 1:"),
    N_(" Mean entropy sys. 2:"), N_(" Mean total entropy:"), N_(" Runs:"),
};
std::string splitLabel;

std::vector<const char*> rowLabels()
{
    std::vector<const char*> shown;
    if (!ensembleOn()) {
        for (const char* label : labels) shown.push_back(tr(label));
        return shown;
    }
    for (const char* label : ensembleLabels) shown.push_back(tr(label));
    splitLabel = trArgs(" Runs at split %1:", {std::to_string(equilSplit())});
    shown.push_back(splitLabel.c_str());
    return shown;
}

// The text each row shows, as last written; a row whose text is unchanged is not
// drawn again. A reset of the panel forgets them.
std::array<std::string, tPanelRows> lastTexts;
bool textsKnown = false;
// The split whose values the panel shows, while it shows a single run's values.
struct ShownSplit {
    int quanta1 = -1, quanta2 = -1;
    SplitEntropy q;
};
ShownSplit lastSplit;

CPCanvas& panel() { return run().pT->canvas(); }

// Writes row j's value on the line below its label, indented by a quarter of the window.
void writeValue(int j, const char* english)
{
    const std::string s = localValueText(english);
    if (textsKnown && lastTexts[std::size_t(j)] == s) return;
    writePanelValue(panel(), run().layout.tIdent, static_cast<int>((tRowLines * j + 2.3) * run().layout.tLineHeight), s.c_str());
    lastTexts[std::size_t(j)] = s;
}

void writeTemperature(int j, std::optional<double> T)
{
    char strValue[30];
    if (T)
        std::snprintf(strValue, sizeof strValue, "%10.2f", double(*T));
    else
        std::snprintf(strValue, sizeof strValue, "%s", notDefined);
    std::strcat(strValue, nineBlanks);
    writeValue(j, strValue);
}

void writeEntropy(int j, double S)
{
    char strValue[30];
    std::snprintf(strValue, sizeof strValue, "%10.2f", double(S));
    std::strcat(strValue, bitTail);
    writeValue(j, strValue);
}

void writeCount(int j, int n)
{
    char strValue[30];
    std::snprintf(strValue, sizeof strValue, "%10d", n);
    std::strcat(strValue, nineBlanks);
    writeValue(j, strValue);
}

void writeTime(int j)
{
    char strValue[30];
    std::snprintf(strValue, sizeof strValue, "%10ld", static_cast<long>(run().t));
    std::strcat(strValue, nineBlanks);
    writeValue(j, strValue);
}

void writeMean(int j, double v, const char* tail)
{
    char strValue[30];
    std::snprintf(strValue, sizeof strValue, "%10.2f", v);
    std::strcat(strValue, tail);
    writeValue(j, strValue);
}

void writeEnsembleValuesKelvo(const KelvoEnsembleState& s)
{
    writeTime(0);
    writeMean(1, s.E1.mean, nineBlanks);
    writeMean(2, s.E2.mean, nineBlanks);
    writeMean(3, s.S1.mean, bitTail);
    writeMean(4, s.S2.mean, bitTail);
    writeMean(5, s.S.mean, bitTail);
    writeCount(6, static_cast<int>(s.runs));
    const double share = 100.0 * double(s.splitCounts[std::size_t(equilSplit())]) / double(s.runs);
    writeMean(7, share, percentTail);
    textsKnown = true;
    lastSplit = {};
}

}  // namespace

void forgetPanelTextsKelvo()
{
    textsKnown = false;
    lastSplit = {};
}

void writePanelValuesKelvo(const SplitEntropy& q)
{
    writeTime(0);
    // Most periods change only the time: the other rows are not even formatted then.
    const int quanta1 = kelvoModel.sizes.quanta - hot2;
    const bool sameSplit = lastSplit.quanta1 == quanta1 && lastSplit.quanta2 == hot2 && lastSplit.q.S1 == q.S1 &&
                           lastSplit.q.S2 == q.S2 && lastSplit.q.S == q.S && lastSplit.q.T1 == q.T1 &&
                           lastSplit.q.T2 == q.T2;
    if (textsKnown && sameSplit) return;
    lastSplit = {quanta1, hot2, q};
    writeCount(1, quanta1);
    writeCount(2, hot2);
    writeEntropy(3, q.S1);
    writeEntropy(4, q.S2);
    writeEntropy(5, q.S);
    writeTemperature(6, q.T1);
    writeTemperature(7, q.T2);
    textsKnown = true;
}

void drawPeriodKelvo()
{
    if (ensembleOn()) {
        const KelvoEnsembleState& s = ensembleStateKelvo();
        // The split view shows the share of the runs at each split now.
        setSplitCountsKelvo(s.splitCounts);
        if (run().splitView)
            drawSplitBarsKelvo();
        else
            drawEnsembleKelvo(run().t, s);
        return;
    }
    const SplitEntropy q = splitEntropy(hot2);
    drawKelvo(run().t, q.S1, q.S2, q.S);
}

void showStateKelvo()
{
    if (ensembleOn())
        writeEnsembleValuesKelvo(ensembleStateKelvo());
    else
        writePanelValuesKelvo(splitEntropy(hot2));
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
    if (ensembleOn()) widest.push_back("    100.00 %");
    panel().fitText(panelTextRoom(tPanelRows, rowLabels(), widest));
}

void drawPanelLabelsKelvo()
{
    CPCanvas& c = panel();
    const std::vector<const char*> shown = rowLabels();
    for (int j = 0; j < tPanelRows; ++j) {
        c._move(0, (tRowLines * j + 1) * run().layout.tLineHeight);
        c.text(shown[std::size_t(j)]);
        if (j < tPanelRows - 1) {
            const int y = static_cast<int>((tRowLines * j + 2.8) * run().layout.tLineHeight);
            c._move(0, y);
            c._draw(run().layout.tWindowWidth, y);
        }
    }
}

const std::string& lastPanelTextKelvo(int j) { return lastTexts.at(std::size_t(j)); }

const char* panelLabelKelvo(int j) { return rowLabels().at(std::size_t(j)); }
