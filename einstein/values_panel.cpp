/*
 * Fills a panel of eight rows from the shown model or, while an ensemble is on, from the
 * ensemble's current means. A full draw clears the canvas, puts up the labels and then goes
 * through the same value writing that can be called alone between draws. Labels and values share
 * their row numbers, and both ask ensembleOn() afresh at each call, so a change of mode needs a
 * full draw to keep them matched.
 */
#include "einstein/values_panel.h"
#include "einstein/settings.h"

#include "einstein/ensemble.h"
#include "einstein/einstein.h"
#include "einstein/state.h"

#include "app/simulation/ensemble.h"
#include "app/simulation/layout.h"
#include "app/simulation/panel_value.h"
#include "app/simulation/run.h"
#include "platform/cp_canvas.h"
#include "platform/cp_window.h"
#include "platform/translation.h"

#include <cstdio>
#include <vector>

namespace {

// The rows the Results window's height is divided into.
constexpr int rows = einsteinPanelRows;
PanelGeometry geometry() { return panelGeometry(run().layout, rows); }
constexpr const char* notDefined = N_("not def.");

constexpr const char* labels[rows] = {
    N_(" Time steps:"),        N_(" Quanta in solid A:"), N_(" Quanta in solid B:"), N_(" Entropy of solid A:"),
    N_(" Entropy of solid B:"), N_(" Total entropy:"),     N_(" Temp. of solid A:"),  N_(" Temp. of solid B:"),
};
// The null entry fills the eighth place: rowLabels skips it and appends the split's label, whose
// number depends on the sizes.
constexpr const char* ensembleLabels[rows] = {
    N_(" Time steps:"),          N_(" Mean quanta in A:"),  N_(" Mean quanta in B:"), N_(" Mean entropy of A:"),
    N_(" Mean entropy of B:"),   N_(" Mean total entropy:"), N_(" Runs:"),            nullptr,
};

PanelTexts& shown() { return einsteinState(run()).panelTexts; }

CPCanvas& panel() { return run().pT->canvas(); }

void writeValue(int j, const std::string& english) { shown().write(panel(), geometry(), j, english + "         "); }

std::string format(const char* f, double v)
{
    // A result longer than 39 characters is cut there, as snprintf keeps the last place for the
    // terminator.
    char s[40];
    std::snprintf(s, sizeof s, f, v);
    return s;
}

const char* entropyUnit() { return einsteinSettings().entropyInK ? " k" : " bit"; }
std::string entropyText(double bits) { return format("%10.2f", shownEntropy(bits)) + entropyUnit(); }
std::string countText(long n) { return format("%10.0f", double(n)); }
// A missing temperature gives the untranslated words, as writeValue takes English text; the
// fitting below measures their translation.
std::string temperatureText(std::optional<double> T) { return T ? format("%10.2f", *T) : std::string(notDefined); }

// The last row of an ensemble's panel names the likeliest split, as quanta in B.

std::vector<const char*> rowLabels()
{
    std::vector<const char*> shownLabels;
    for (const char* label : ensembleOn() ? ensembleLabels : labels)
        if (label) shownLabels.push_back(tr(label));
    if (ensembleOn()) {
        // The vector holds bare pointers, so the text must outlive this call and is kept in the
        // run's state. The next call assigns it again, so don't hold on to an earlier vector.
        std::string& splitLabel = einsteinState(run()).splitLabel;
        splitLabel = trArgs(" Runs at split %1:", {std::to_string(mostProbableEinsteinSplit(shownEinstein().sizes))});
        shownLabels.push_back(splitLabel.c_str());
    }
    return shownLabels;
}

}  // namespace

void writePanelValuesEinstein()
{
    writeValue(0, countText(run().t));
    if (ensembleOn()) {
        const EinsteinEnsembleState& e = ensembleStateEinstein();
        writeValue(1, format("%10.2f", e.quantaA.mean));
        writeValue(2, format("%10.2f", e.quantaB.mean));
        writeValue(3, entropyText(e.SA.mean));
        writeValue(4, entropyText(e.SB.mean));
        writeValue(5, entropyText(e.S.mean));
        writeValue(6, countText(e.runs));
        const std::size_t likeliest = std::size_t(mostProbableEinsteinSplit(shownEinstein().sizes));
        // The share of runs now at that split: 25 of 200 runs give 12.50 %. With no runs the row
        // shows 0.00, and neither the division nor the lookup takes place.
        writeValue(7, format("%10.2f", e.runs > 0 ? 100.0 * double(e.splitCounts[likeliest]) / double(e.runs) : 0.0) +
                          " %");
        return;
    }
    // This one number fixes the whole split: with 100 quanta and 40 of them in B, row 1 shows 60.
    const int quantaB = shownEinstein().quantaB;
    const EinsteinSplit q = einsteinSplit(shownEinstein().sizes, quantaB);
    writeValue(1, countText(shownEinstein().sizes.quanta - quantaB));
    writeValue(2, countText(quantaB));
    writeValue(3, entropyText(q.SA));
    writeValue(4, entropyText(q.SB));
    writeValue(5, entropyText(q.S));
    writeValue(6, temperatureText(q.TA));
    writeValue(7, temperatureText(q.TB));
}

void drawPanelEinstein()
{
    CPCanvas& c = panel();
    c.clear();
    // The canvas is now empty, so the remembered texts must go too, or values that haven't changed
    // would be left unwritten.
    shown().forget();
    drawPanelLabels(c, geometry(), rowLabels(), rows - 1);
    writePanelValuesEinstein();
}

void fitPanelTextEinstein()
{
    const std::vector<const char*> texts = rowLabels();
    const std::vector<const char*> widest{"    200000", "   9999.99 bit", "    100.00 %", tr(notDefined)};
    panel().fitText(panelTextRoom(geometry(), rows, texts, widest));
}

const std::string& panelTextEinstein(int j) { return shown().text(j); }
