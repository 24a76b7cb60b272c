#include "boltzmann/boltzmann.h"
#include "boltzmann/settings.h"
#include "boltzmann/ensemble.h"
#include "boltzmann/fit.h"
#include "boltzmann/graphs.h"
#include "boltzmann/state.h"
#include "boltzmann/theory.h"
#include "boltzmann/values_panel.h"

#include "app/simulation/ask_number.h"
#include "app/simulation/data_number.h"
#include "app/simulation/ensemble.h"
#include "app/simulation/simulation.h"
#include "platform/translation.h"
#include "resources/menu_ids.h"

#include <string_view>

namespace {

// An ensemble's mean and deviation as two columns, both empty when no run has a value.
std::string meanSdColumns(const MeanSd& m)
{
    if (m.count == 0) return ",,";
    return ',' + fixedNumber(m.mean, 4) + ',' + fixedNumber(m.sd, 4);
}

std::string meanSdHeader(const std::string& name) { return "," + name + "_mean," + name + "_sd"; }

// The temperature as the panel shows it, with a point; empty for "not def.".
std::string panelTemperature(const BoltzFit& fit)
{
    char text[30];
    formatTemperatureBoltz(text, fit.defined, fit.T);
    if (std::string_view(text).starts_with("not def.")) return {};
    return fixedNumber(fit.T, 2);
}

std::string csvHeader(const Run&)
{
    std::string h = "t";
    for (int L = 0; L <= maxEnergy; ++L)
        h += ensembleOn() ? meanSdHeader("n" + std::to_string(L)) : ",n" + std::to_string(L);
    for (int L = 0; L <= maxEnergy; ++L) h += ",mean" + std::to_string(L);
    return h + ",A,slope,T\n";
}

// The row of the period just displayed, at the time its panel showed (t, not yet
// advanced).
RunDataRow csvRow(const Run& r)
{
    const BoltzState& state = boltzState(r);
    const std::int32_t shown = r.t;
    std::string row = std::to_string(shown);
    for (int L = 0; L <= maxEnergy; ++L)
        row += ensembleOn() ? meanSdColumns(ensembleCountBoltz(L)) : ',' + std::to_string(state.model.b[L]);
    if (!isMeanTimeBoltz(shown)) return {row + std::string(maxEnergy + 1 + 3, ','), {}};
    // The means and the fit the graphs drew.
    BoltzFit fit;
    if (ensembleOn()) {
        double means[maxEnergy + 1];
        computeEnsembleMeanBoltz(shown, means);
        for (double m : means) row += ',' + fixedNumber(m, 4);
        fit = fitBoltz(means);
    } else {
        for (int L = 0; L <= maxEnergy; ++L) row += ',' + std::to_string(state.graphs.bMean[L]);
        fit = fitBoltz(state.graphs.bMean);
    }
    if (fit.S >= 2) {
        row += ',' + generalNumber(fit.A, 6) + ',' + generalNumber(fit.slope, 6);
    } else {
        row += ",,";
    }
    return {row + ',' + panelTemperature(fit), {}};
}

// level,mean,predicted for the levels 0..10: the mean occupation since the mean's start
// at the end of the run (empty if the run ended before it), and the expected occupation
// for the particles and quanta of the run.
std::string theoryCsv(const Run& r)
{
    const BoltzModel& m = boltzState(r).model;
    // The run loop has advanced t past the last period shown.
    const std::int32_t shown = r.t - boltzStepNum();
    const std::int32_t steps = shown > startMeanTime() ? meanStepsBoltz(shown) : 0;
    std::string csv = "level,mean,predicted\n";
    double means[maxEnergy + 1];
    if (steps > 0) {
        if (ensembleOn())
            computeEnsembleMeanBoltz(shown, means);
        else
            for (int L = 0; L <= maxEnergy; ++L) means[L] = double(m.btot[L]) / steps;
    }
    for (int L = 0; L <= maxEnergy; ++L) {
        csv += std::to_string(L) + ',';
        if (steps > 0) csv += fixedNumber(means[L], 4);
        csv += ',' + generalNumber(expectedOccupation(m.sizes.particles, m.quanta, L), 12) + '\n';
    }
    return csv;
}

bool step(Run& r)
{
    const bool limit = r.t >= maxTimeB();
    stepBoltz();
    stepEnsembleBoltz();
    return limit;
}

void resetModel(Run&)
{
    // The copies first: the displays of the reset show all runs.
    resetEnsembleBoltz();
    initBoltz();
}

// The particles, then the periods of the run and those before the mean starts.
bool askSizes(BoltzmannSizes& s)
{
    const char* title = tr("Select sizes");
    if (!askNumber(title, (tr("Number of particles\n") + rangeText(minParticles, maxParticles)).c_str(), minParticles,
                   maxParticles, s.particles))
        return false;
    BoltzmannSizes own = s;
    own.steps.reset();
    own.meanStart.reset();
    const int steps = boltzStepsPerPeriod(s);
    return askPeriods(title, N_("Periods of the run,\n%1 steps each"), 1, steps, boltzTimeLimit(own), s.steps) &&
           askPeriods(title, N_("Mean after period,\n%1 steps each"), 0, steps, boltzMeanStart(own), s.meanStart);
}

// New sizes keep the excitation within the particles' range.
bool askSizesOfRun(Run& r)
{
    BoltzmannSettings& s = boltzmannSettings(r);
    BoltzmannSizes chosen = s.sizes;
    if (!askSizes(chosen) || chosen == s.sizes) return false;
    s.sizes = chosen;
    s.startNum = clampedExcitation(s.startNum, s.sizes.particles);
    return true;
}

// Options ▸ Select exitation: the particles in level 1 at the reset, which follows.
void select(Run& r)
{
    const int particles = boltzmannSettings(r).sizes.particles;
    const std::string prompt =
        tr("Number of particles\nin 1st exited state\n") + rangeText(minExcitation(particles), maxExcitation(particles));
    askNumber(tr("Select initital condition"), prompt.c_str(), static_cast<std::int16_t>(minExcitation(particles)),
              static_cast<std::int16_t>(maxExcitation(particles)), boltzmannSettings(r).startNum);
    reset();
}

void level(Run& r)
{
    bool& on = boltzmannSettings(r).showLevel;
    on = !on;
    drawSystemBoltz();
}

void theoryCurve(Run& r)
{
    bool& on = boltzmannSettings(r).showTheory;
    on = !on;
    redrawGraphicsBoltz();
}

void logScaleView(Run& r)
{
    bool& on = boltzmannSettings(r).logScale;
    on = !on;
    redrawGraphicsBoltz();
}

void legendView(Run& r)
{
    r.showLegend = !r.showLegend;
    redrawGraphicsBoltz();
}

const Simulation boltzmann{
    .name = "boltzmann",
    .title = N_("the Boltzmann simulation"),
    .selectItem = N_("&Boltzman distribution"),
    .selectId = idSelBoltz,
    .menuResource = "BOLTZ_MENU",
    .commands =
        {
            {idSelect, select, true},
            {idLevel, level, true, [](const Run& r) { return boltzmannSettings(r).showLevel; }},
            {idTheory, theoryCurve, false, [](const Run& r) { return boltzmannSettings(r).showTheory; }},
            {idLogScale, logScaleView, false, [](const Run& r) { return boltzmannSettings(r).logScale; }},
            {idLegend, legendView, false, [](const Run& r) { return r.showLegend; }},
        },
    .recordingName = "boltzmann.gif",
    .newState = [] { return std::unique_ptr<SimulationState>(std::make_unique<BoltzState>()); },
    .setUp = [](Run&) { setBoltz(); },
    .reset = resetModel,
    .step = step,
    .show = [](Run&) { drawPeriodBoltz(); },
    .showState = [](Run&) { showStateBoltz(); },
    // The period's steps were made at times t, t + 1, ...: its time passes now.
    .afterDisplays = [](Run& r) { r.t += boltzStepNum(); },
    .endPeriod = nullptr,
    .defaultSettings = [] { return std::unique_ptr<SimulationSettings>(new BoltzmannSettings); },
    .askSizes = askSizesOfRun,
    .runLength = [](const SimulationSettings& s) { return boltzTimeLimit(static_cast<const BoltzmannSettings&>(s).sizes); },
    .options = {{"--particles", "N"}, {"--excitation", "N"}, {"--mean-start", "T"}, {"--theory", nullptr},
                {"--log-scale", nullptr}, {"--show-levels", nullptr}},
    .readOptions = readBoltzmannOptions,
    .help = boltzmannHelp,
    .fitPanelText = [](Run&) { fitPanelTextBoltz(); },
    .colorsChanged = nullptr,
    .csvHeader = csvHeader,
    .csvRow = csvRow,
    .csvStartRow = nullptr,
    .theoryCsv = theoryCsv,
    .columnUnits = {},
    .ensembleTable = ensembleTableBoltz,
    .relaid =
        [](Run&) {
            setBoltz();
            fitGraphTextBoltz();
            drawGraphicsBoltz();
            drawSystemBoltz();
            redrawPanelBoltz();
        },
};

}  // namespace

const Simulation& boltzmannSimulation() { return boltzmann; }
