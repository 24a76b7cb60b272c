#include "entropy/ensemble.h"
#include "entropy/settings.h"
#include "entropy/entropy.h"
#include "entropy/graph.h"
#include "entropy/split_view.h"
#include "entropy/state.h"
#include "entropy/system_view.h"
#include "entropy/theory.h"
#include "entropy/values_panel.h"

#include "app/simulation/ask_number.h"
#include "app/simulation/data_number.h"
#include "app/simulation/ensemble.h"
#include "app/simulation/simulation.h"
#include "platform/translation.h"
#include "resources/menu_ids.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// Periods after an equilibrium notice during which no test is made.
constexpr std::int16_t equilPausePeriods = 100;

std::string twoDecimals(double v) { return fixedNumber(v, 2); }

std::string optionalTwoDecimals(std::optional<double> v) { return v ? twoDecimals(*v) : std::string(); }

// An ensemble's mean and deviation as two columns, both empty when no run has a value.
std::string meanSdColumns(const MeanSd& m)
{
    if (m.count == 0) return ",,";
    return ',' + fixedNumber(m.mean, 4) + ',' + fixedNumber(m.sd, 4);
}

std::string meanSdHeader(const char* name) { return std::string(",") + name + "_mean," + name + "_sd"; }

std::string csvHeader(const Run& r)
{
    if (!ensembleOn()) return "t,E1,E2,S1,S2,S,T1,T2,equilibrium\n";
    std::string h = "t";
    for (const char* name : {"E1", "E2", "S1", "S2", "S", "T1", "T2"}) h += meanSdHeader(name);
    h += ",equilibrium";
    for (int k = 0; k <= kelvoState(r).model.sizes.quanta; ++k) h += ",split" + std::to_string(k);
    return h + '\n';
}

// A row up to its equilibrium field (head) and after it (tail): an ensemble's state, or
// one run's split.
RunDataRow rowParts(const Run& r, const std::string& time, const KelvoEnsembleState* s, int quanta2)
{
    RunDataRow row{time, {}};
    if (s) {
        for (const MeanSd* m : {&s->E1, &s->E2, &s->S1, &s->S2, &s->S, &s->T1, &s->T2}) row.head += meanSdColumns(*m);
        for (long n : s->splitCounts) row.tail += ',' + std::to_string(n);
    } else {
        const SplitEntropy q = splitEntropy(quanta2);
        row.head += ',' + std::to_string(kelvoState(r).model.sizes.quanta - quanta2) + ',' + std::to_string(quanta2);
        row.head += ',' + twoDecimals(q.S1) + ',' + twoDecimals(q.S2) + ',' + twoDecimals(q.S);
        row.head += ',' + optionalTwoDecimals(q.T1) + ',' + optionalTwoDecimals(q.T2);
    }
    return row;
}

// The period's row; its equilibrium field comes at the period's end.
RunDataRow csvRow(const Run& r)
{
    return rowParts(r, std::to_string(r.t), ensembleOn() ? &ensembleStateKelvo() : nullptr, kelvoState(r).model.hot2);
}

// The row of t = 0, as the panel shows it at the reset: every run with all quanta in
// system 1.
std::string csvStartRow(const Run& r)
{
    std::optional<KelvoEnsembleState> start;
    const int quanta = kelvoState(r).model.sizes.quanta;
    if (ensembleOn()) {
        const long runs = ensembleStateKelvo().runs;
        const SplitEntropy q = splitEntropy(0);
        const auto all = [runs](std::optional<double> v) { return v ? MeanSd{*v, 0, runs} : MeanSd{}; };
        start = KelvoEnsembleState{runs, std::vector<long>(std::size_t(quanta + 1), 0),
                                   all(quanta), all(0), all(q.S1), all(q.S2), all(q.S),
                                   all(q.T1 ? std::optional<double>(*q.T1) : std::nullopt),
                                   all(q.T2 ? std::optional<double>(*q.T2) : std::nullopt)};
        start->splitCounts[0] = runs;
    }
    const RunDataRow row = rowParts(r, "0", start ? &*start : nullptr, 0);
    return row.head + ",0" + row.tail;
}

// k,periods,fraction,probability for each split k (quanta in system 2): the periods
// spent at k since the reset, their share of all periods, and the probability of k from
// counting arrangements. An ensemble's split view holds the runs at each split at the
// end instead.
std::string theoryCsv(const Run& r)
{
    const EntropySizes& s = kelvoState(r).model.sizes;
    const std::vector<std::int32_t>& periods = splitPeriodsKelvo();
    const double all = std::accumulate(periods.begin(), periods.end(), 0.0);
    std::string csv = ensembleOn() ? "k,runs,fraction,probability\n" : "k,periods,fraction,probability\n";
    for (std::size_t k = 0; k < periods.size(); ++k) {
        csv += std::to_string(k) + ',' + std::to_string(periods[k]) + ',';
        csv += all > 0 ? fixedNumber(periods[k] / all, 6) : std::string();
        csv += ',' + generalNumber(splitProbability(s.cells1, s.cells2, s.quanta, int(k)), 12) + '\n';
    }
    return csv;
}

bool step(Run& r)
{
    stepKelvo(kelvoStepNum());
    stepEnsembleKelvo();
    return r.t >= maxTimeE();
}

void resetModel(Run&)
{
    // The copies first: the displays of the reset show all runs.
    resetEnsembleKelvo();
    initKelvo();
}

// The end of a period: the pause at the equilibrium split.
bool equilibriumTest(Run& r, void (*notice)())
{
    EntropySettings& s = entropySettings(r);
    if (s.atEquil != 0) {
        --s.atEquil;
        return false;
    }
    if (kelvoState(r).model.hot2 != entropySettings(r).equilNum || r.state != running) return false;
    entropySettings(r).atEquil = equilPausePeriods;
    stop();
    if (notice) notice();
    start();
    return true;
}

// The sizes one after the other: a Cancel keeps them all.
bool askSizes(EntropySizes& s)
{
    const char* title = tr("Select sizes");
    const std::string cells = rangeText(minCells, maxCells);
    if (!askNumber(title, (tr("Number of cells\nof system 1\n") + cells).c_str(), minCells, maxCells, s.cells1))
        return false;
    if (!askNumber(title, (tr("Number of cells\nof system 2\n") + cells).c_str(), minCells, maxCells, s.cells2))
        return false;
    // All quanta start in system 1, one to a cell.
    s.quanta = std::min(s.quanta, s.cells1);
    if (!askNumber(title, (tr("Number of quanta\n") + rangeText(minQuanta, s.cells1)).c_str(), minQuanta, s.cells1,
                   s.quanta))
        return false;
    EntropySizes own = s;
    own.steps.reset();
    return askPeriods(title, N_("Periods of the run,\n%1 steps each"), 1, kelvoStepsPerPeriod(s), kelvoTimeLimit(own),
                      s.steps);
}

bool askSizesOfRun(Run& r)
{
    EntropySizes& sizes = entropySettings(r).sizes;
    EntropySizes chosen = sizes;
    if (!askSizes(chosen) || chosen == sizes) return false;
    sizes = chosen;
    return true;
}

void demon(Run& r)
{
    bool& on = entropySettings(r).putDemon;
    on = !on;
}

void equil(Run& r)
{
    std::int16_t& split = entropySettings(r).equilNum;
    split = split == -1 ? equilSplit() : -1;
}

void timeView(Run& r)
{
    entropySettings(r).splitView = false;
    redrawGraphKelvo();
}

void splitDistribution(Run& r)
{
    entropySettings(r).splitView = true;
    redrawGraphKelvo();
}

void legendView(Run& r)
{
    r.showLegend = !r.showLegend;
    redrawGraphKelvo();
}

const Simulation entropy{
    .name = "entropy",
    .title = N_("the entropy simulation"),
    .selectItem = N_("&Entropy simulation"),
    .selectId = idSelKelvo,
    .menuResource = "KELVO_MENU",
    .commands =
        {
            {idDemon, demon, false, [](const Run& r) { return entropySettings(r).putDemon; }},
            {idEquil, equil, false, [](const Run& r) { return entropySettings(r).equilNum != -1; }},
            {idTimeView, timeView, false, [](const Run& r) { return !entropySettings(r).splitView; }},
            {idSplitView, splitDistribution, false, [](const Run& r) { return entropySettings(r).splitView; }},
            {idLegend, legendView, false, [](const Run& r) { return r.showLegend; }},
        },
    .recordingName = "entropy.gif",
    .newState = [] { return std::unique_ptr<SimulationState>(std::make_unique<KelvoState>()); },
    .setUp = [](Run&) { setKelvo(); },
    .reset = resetModel,
    .step = step,
    .show = [](Run&) { drawPeriodKelvo(); },
    .showState = [](Run&) { showStateKelvo(); },
    .afterDisplays = nullptr,
    .endPeriod = equilibriumTest,
    .defaultSettings = [] { return std::unique_ptr<SimulationSettings>(new EntropySettings); },
    .askSizes = askSizesOfRun,
    .runLength = [](const SimulationSettings& s) { return kelvoTimeLimit(static_cast<const EntropySettings&>(s).sizes); },
    .options = {{"--cells", "N1,N2"}, {"--quanta", "Q"}, {"--view", "time|split"}, {"--demon", nullptr},
                {"--stop-at-equilibrium", nullptr}},
    .readOptions = readEntropyOptions,
    .help = entropyHelp,
    .fitPanelText = [](Run&) { fitPanelTextKelvo(); },
    .colorsChanged = [](Run&) { drawBarsKelvo(); },
    .csvHeader = csvHeader,
    .csvRow = csvRow,
    .csvStartRow = csvStartRow,
    .theoryCsv = theoryCsv,
    .columnUnits = {{"E1", "quanta"}, {"E2", "quanta"}, {"k", "quanta"}, {"S1", "bit"}, {"S2", "bit"}, {"S", "bit"}},
    .ensembleTable = ensembleTableKelvo,
    .relaid = [](Run&) { relaidKelvo(); },
};

}  // namespace

const Simulation& entropySimulation() { return entropy; }
