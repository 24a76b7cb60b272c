/*
 * Joins the Einstein solid's model, ensemble, displays and data files into the table of functions
 * through which the program runs it. The settings hold what the user chose and the model what the
 * run uses: a reset copies the sizes from one to the other, and later steps read the model's. Each
 * step advances the shown run and the ensemble by one period; show then notes the new point in the
 * history and showState draws the panel, the system and the views of the present state. The CSV
 * functions read the same state and give entropies in bits, whatever unit the windows show.
 */
#include "einstein/ensemble.h"
#include "einstein/state.h"
#include "einstein/settings.h"
#include "einstein/einstein.h"
#include "einstein/graph.h"
#include "einstein/system_view.h"
#include "einstein/values_panel.h"

#include "app/simulation/ask_number.h"
#include "app/simulation/data_number.h"
#include "app/simulation/ensemble.h"
#include "app/simulation/random_source.h"
#include "app/simulation/simulation.h"
#include "platform/translation.h"
#include "resources/menu_ids.h"

#include <numeric>

namespace {

std::string twoDecimals(double v) { return fixedNumber(v, 2); }
// A temperature that does not exist becomes an empty cell, so the row keeps its number of columns.
std::string optionalTwoDecimals(std::optional<double> v) { return v ? twoDecimals(*v) : std::string(); }

std::string meanSdColumns(const MeanSd& m)
{
    // Two commas for two empty cells, matching the _mean and _sd columns of the header.
    if (m.count == 0) return ",,";
    return ',' + fixedNumber(m.mean, 4) + ',' + fixedNumber(m.sd, 4);
}

std::string csvHeader(const Run& r)
{
    if (!ensembleOn()) return "t,qA,qB,SA,SB,S,TA,TB\n";
    // The columns must come in the order in which row writes them. With 6 quanta an ensemble has
    // the time, ten columns of means and deviations and seven splits, 18 in all.
    std::string h = "t";
    for (const char* name : {"qA", "qB", "SA", "SB", "S"}) h += std::string(",") + name + "_mean," + name + "_sd";
    for (int k = 0; k <= einsteinState(r).model.sizes.quanta; ++k) h += ",split" + std::to_string(k);
    return h + '\n';
}

// A single run's row at a split, or the ensemble's state; entropies in bits.
std::string row(const EinsteinSizes& s, std::int32_t t, int quantaB, const EinsteinEnsembleState* e)
{
    std::string r = std::to_string(t);
    // With an ensemble state the row comes from it alone, and the sizes and the split passed in
    // are not used.
    if (e) {
        for (const MeanSd* m : {&e->quantaA, &e->quantaB, &e->SA, &e->SB, &e->S}) r += meanSdColumns(*m);
        for (long n : e->splitCounts) r += ',' + std::to_string(n);
        return r;
    }
    const EinsteinSplit q = einsteinSplit(s, quantaB);
    r += ',' + std::to_string(s.quanta - quantaB) + ',' + std::to_string(quantaB);
    r += ',' + twoDecimals(q.SA) + ',' + twoDecimals(q.SB) + ',' + twoDecimals(q.S);
    r += ',' + optionalTwoDecimals(q.TA) + ',' + optionalTwoDecimals(q.TB);
    return r;
}

RunDataRow csvRow(const Run& r)
{
    const EinsteinModel& m = einsteinState(r).model;
    return {row(m.sizes, r.t, m.quantaB, ensembleOn() ? &ensembleStateEinstein() : nullptr), {}};
}

std::string csvStartRow(const Run& r)
{
    const EinsteinSizes& s = einsteinState(r).model.sizes;
    if (!ensembleOn()) return row(s, 0, 0, nullptr);
    // The start is rebuilt instead of read, so the row is right however far the ensemble has gone.
    // Every run begins with all quanta in A, so the means are the values of split 0, the
    // deviations are 0 and all runs are counted there. Only the number of runs and of splits comes
    // from the present state.
    EinsteinEnsembleState start = ensembleStateEinstein();
    const long runs = start.runs;
    const EinsteinSplit q = einsteinSplit(s, 0);
    const double all = s.quanta;
    start.splitCounts.assign(start.splitCounts.size(), 0);
    start.splitCounts[0] = runs;
    start.quantaA = {all, 0, runs};
    start.quantaB = {0, 0, runs};
    start.SA = {q.SA, 0, runs};
    start.SB = {q.SB, 0, runs};
    start.S = {q.S, 0, runs};
    return row(s, 0, 0, &start);
}

// k,periods,fraction,probability for each split k (quanta in B), as the entropy
// simulation writes it; an ensemble's runs at each split at the end instead of periods.
std::string theoryCsv(const Run& r)
{
    const std::vector<std::int64_t>& counts = splitCountsEinstein();
    const double all = std::accumulate(counts.begin(), counts.end(), 0.0);
    const std::vector<double> p = einsteinSplitProbabilities(einsteinState(r).model.sizes);
    std::string csv = ensembleOn() ? "k,runs,fraction,probability\n" : "k,periods,fraction,probability\n";
    for (std::size_t k = 0; k < p.size(); ++k) {
        // The number of rows follows the probabilities; a split that has no count yet is written
        // as 0.
        const std::int64_t n = k < counts.size() ? counts[k] : 0;
        csv += std::to_string(k) + ',' + std::to_string(n) + ',';
        // With nothing counted the fraction has no meaning and its cell stays empty, which also
        // avoids a division by zero.
        csv += all > 0 ? fixedNumber(double(n) / all, 6) : std::string();
        csv += ',' + generalNumber(p[k], 12) + '\n';
    }
    return csv;
}

void setUp(Run& r)
{
    resetEinsteinModel(einsteinState(r).model, einsteinSettings(r).sizes);
    fitPanelTextEinstein();
}

void reset(Run& r)
{
    // The order matters. The history takes its number of splits from the model, so the model is
    // reset before it is cleared; the start point is noted in the emptied history; the ensemble's
    // counts, ready since the first call, then replace the zeros; and the displays are drawn last,
    // from the finished state.
    resetEnsembleEinstein();
    r.t = 0;
    resetEinsteinModel(einsteinState(r).model, einsteinSettings(r).sizes);
    clearHistoryEinstein();
    notePeriodEinstein(0, 0);
    // The braces build a new vector, since the ensemble counts in long and the graph in 64-bit
    // integers.
    if (ensembleOn()) setSplitCountsEinstein({ensembleStateEinstein().splitCounts.begin(), ensembleStateEinstein().splitCounts.end()});
    redrawGraphEinstein();
    drawSystemEinstein();
    drawPanelEinstein();
}

bool step(Run& r)
{
    EinsteinModel& m = einsteinState(r).model;
    const int steps = einsteinStepsPerPeriod(m.sizes);
    // The shown run draws from the program's random source, whereas the ensemble's runs are handed
    // streams of their own.
    RandomSource& random = programRandom();
    for (int i = 0; i < steps; ++i) stepEinstein(m, random);
    r.t += steps;
    stepEnsembleEinstein();
    // The limit is a whole number of periods, so the time meets it exactly: at 30 steps a period
    // and 2000 periods the run ends at 60000.
    return r.t >= einsteinTimeLimit(m.sizes);
}

void show(Run& r)
{
    // Noted before the drawing, which joins the last two points. In a single run this call also
    // counts the period at its split; for an ensemble the counts are copied below.
    notePeriodEinstein(r.t, einsteinState(r).model.quantaB);
    if (ensembleOn()) {
        const std::vector<long>& now = ensembleStateEinstein().splitCounts;
        setSplitCountsEinstein({now.begin(), now.end()});
    }
    drawPeriodGraphEinstein();
}

void showState(Run&)
{
    writePanelValuesEinstein();
    drawSystemEinstein();
    showStateGraphEinstein();
}

bool askSizes(EinsteinSizes& s)
{
    const char* title = tr("Select sizes");
    const std::string oscillators = rangeText(minOscillators, maxOscillators);
    if (!askNumber(title, (tr("Number of oscillators\nof solid A\n") + oscillators).c_str(), minOscillators,
                   maxOscillators, s.oscillatorsA))
        return false;
    if (!askNumber(title, (tr("Number of oscillators\nof solid B\n") + oscillators).c_str(), minOscillators,
                   maxOscillators, s.oscillatorsB))
        return false;
    return askNumber(title, (tr("Number of quanta,\nall in solid A at the start\n") +
                             rangeText(minEinsteinQuanta, maxEinsteinQuanta)).c_str(),
                     minEinsteinQuanta, maxEinsteinQuanta, s.quanta);
}

bool askSizesOfRun(Run& r)
{
    EinsteinSizes& sizes = einsteinSettings(r).sizes;
    // The questions work on a copy, so stopping at the second or third leaves the settings
    // untouched. Unchanged sizes also return false, as nothing new was chosen.
    EinsteinSizes chosen = sizes;
    if (!askSizes(chosen) || chosen == sizes) return false;
    sizes = chosen;
    return true;
}

void chooseView(EinsteinView v)
{
    // Only the display changes: the run goes on, and the new view is drawn from the history and
    // counts kept so far.
    einsteinSettings().view = v;
    redrawGraphEinstein();
}

// The textbook's smallest case, two solids of three oscillators sharing six quanta.
void smallSolids(Run& r)
{
    // The sizes reach the model only through a reset, so one follows at once. The leading colons
    // pick the program's reset, not the function of that name above, which takes a run.
    EinsteinSizes& s = einsteinSettings(r).sizes;
    s.oscillatorsA = s.oscillatorsB = 3;
    s.quanta = 6;
    ::reset();
}

void entropyInK(Run& r)
{
    // Nothing kept needs converting, as entropies are computed in bits and turned into units of k
    // when shown. The graph's axis and the panel depend on the unit, so both are drawn again.
    bool& on = einsteinSettings(r).entropyInK;
    on = !on;
    redrawGraphEinstein();
    drawPanelEinstein();
}

// The run length is worked out from the settings handed in, whereas step compares with the model's
// sizes, so newly chosen sizes do not move the end of a run before its reset.
const Simulation einstein{
    .name = "einstein",
    .title = N_("the Einstein solid"),
    .selectItem = N_("E&instein solid"),
    .selectId = idSelEinstein,
    .menuResource = "EINSTEIN_MENU",
    .commands =
        {
            {idSmallSolids, smallSolids, true, nullptr},
            {idTimeView, [](Run&) { chooseView(EinsteinView::time); }, false,
             [](const Run&) { return einsteinSettings().view == EinsteinView::time; }},
            {idSplitView, [](Run&) { chooseView(EinsteinView::split); }, false,
             [](const Run&) { return einsteinSettings().view == EinsteinView::split; }},
            {idEntropyCurve, [](Run&) { chooseView(EinsteinView::curve); }, false,
             [](const Run&) { return einsteinSettings().view == EinsteinView::curve; }},
            {idEntropyInK, entropyInK, false, [](const Run& r) { return einsteinSettings(r).entropyInK; }},
        },
    .recordingName = "einstein.gif",
    .newState = [] { return std::unique_ptr<SimulationState>(std::make_unique<EinsteinState>()); },
    .setUp = setUp,
    .reset = reset,
    .step = step,
    .show = show,
    .showState = showState,
    .afterDisplays = nullptr,
    .endPeriod = nullptr,
    .defaultSettings = [] { return std::unique_ptr<SimulationSettings>(new EinsteinSettings); },
    .askSizes = askSizesOfRun,
    .runLength = [](const SimulationSettings& s) { return einsteinTimeLimit(static_cast<const EinsteinSettings&>(s).sizes); },
    .options = {{"--oscillators", "NA,NB"}, {"--quanta", "Q"}},
    .readOptions = readEinsteinOptions,
    .help = einsteinHelp,
    .fitPanelText = [](Run&) { fitPanelTextEinstein(); },
    .colorsChanged = nullptr,
    .csvHeader = csvHeader,
    .csvRow = csvRow,
    .csvStartRow = csvStartRow,
    .theoryCsv = theoryCsv,
    .columnUnits = {{"qA", "quanta"}, {"qB", "quanta"}, {"k", "quanta"}, {"SA", "bit"}, {"SB", "bit"}, {"S", "bit"}},
    .ensembleTable = ensembleTableEinstein,
    .relaid =
        [](Run&) {
            // The text is fitted to the new layout before the panel is drawn with it. The run
            // itself is not touched, and the graph comes back from its history.
            fitPanelTextEinstein();
            redrawGraphEinstein();
            drawSystemEinstein();
            drawPanelEinstein();
        },
};

}  // namespace

const Simulation& einsteinSimulation() { return einstein; }
