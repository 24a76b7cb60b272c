#include "app/run_data.h"

#include "app/data_number.h"
#include "app/ensemble.h"
#include "app/spreadsheet_csv.h"
#include "app/globals.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/ensemble.h"
#include "boltzmann/fit.h"
#include "boltzmann/values_panel.h"
#include "entropy/ensemble.h"
#include "entropy/entropy.h"

#include <optional>
#include <string_view>

namespace {

std::string rows;
long rowCount = 0;
// An entropy row waits for its equilibrium field, which comes between these two parts.
std::string pendingHead, pendingTail;
bool hasPendingRow = false;

std::string twoDecimals(double v) { return fixedNumber(v, 2); }

std::string optionalTwoDecimals(std::optional<double> v) { return v ? twoDecimals(*v) : std::string(); }

// An ensemble's mean and deviation as two columns, both empty when no run has a value.
std::string meanSdColumns(const MeanSd& m)
{
    if (m.count == 0) return ",,";
    return ',' + fixedNumber(m.mean, 4) + ',' + fixedNumber(m.sd, 4);
}

std::string meanSdHeader(const char* name) { return std::string(",") + name + "_mean," + name + "_sd"; }

std::string entropyHeader()
{
    if (!ensembleOn()) return "t,E1,E2,S1,S2,S,T1,T2,equilibrium\n";
    std::string h = "t";
    for (const char* name : {"E1", "E2", "S1", "S2", "S", "T1", "T2"}) h += meanSdHeader(name);
    h += ",equilibrium";
    for (int k = 0; k <= kelvoModel.sizes.quanta; ++k) h += ",split" + std::to_string(k);
    return h + '\n';
}

// The temperature as the panel shows it, with a point; empty for "not def.".
std::string panelTemperature(const BoltzFit& fit)
{
    char text[30];
    formatTemperatureBoltz(text, fit.defined, fit.T);
    if (std::string_view(text).starts_with("not def.")) return {};
    return twoDecimals(fit.T);
}

std::string boltzmannHeader()
{
    std::string h = "t";
    for (int L = 0; L <= maxEnergy; ++L)
        h += ensembleOn() ? meanSdHeader(("n" + std::to_string(L)).c_str()) : ",n" + std::to_string(L);
    for (int L = 0; L <= maxEnergy; ++L) h += ",mean" + std::to_string(L);
    return h + ",A,slope,T\n";
}

// An entropy row up to its equilibrium field (head) and after it (tail).
void entropyRowParts(const std::string& time, const KelvoEnsembleState* s, int quanta2, std::string& head,
                     std::string& tail)
{
    head = time;
    tail.clear();
    if (s) {
        for (const MeanSd* m : {&s->E1, &s->E2, &s->S1, &s->S2, &s->S, &s->T1, &s->T2}) head += meanSdColumns(*m);
        for (long n : s->splitCounts) tail += ',' + std::to_string(n);
    } else {
        const SplitEntropy q = splitEntropy(quanta2);
        head += ',' + std::to_string(kelvoModel.sizes.quanta - quanta2) + ',' + std::to_string(quanta2);
        head += ',' + twoDecimals(q.S1) + ',' + twoDecimals(q.S2) + ',' + twoDecimals(q.S);
        head += ',' + optionalTwoDecimals(q.T1) + ',' + optionalTwoDecimals(q.T2);
    }
}

// The entropy row of t = 0, as the panel shows it at the reset: every run with all
// quanta in system 1.
std::string entropyStartRow()
{
    std::optional<KelvoEnsembleState> start;
    if (ensembleOn()) {
        const long runs = ensembleStateKelvo().runs;
        const SplitEntropy q = splitEntropy(0);
        const auto all = [runs](std::optional<double> v) { return v ? MeanSd{*v, 0, runs} : MeanSd{}; };
        start = KelvoEnsembleState{runs, std::vector<long>(std::size_t(kelvoModel.sizes.quanta + 1), 0),
                                   all(kelvoModel.sizes.quanta), all(0), all(q.S1), all(q.S2), all(q.S),
                                   all(q.T1 ? std::optional<double>(*q.T1) : std::nullopt),
                                   all(q.T2 ? std::optional<double>(*q.T2) : std::nullopt)};
        start->splitCounts[0] = runs;
    }
    std::string head, tail;
    entropyRowParts("0", start ? &*start : nullptr, 0, head, tail);
    return head + ",0" + tail + '\n';
}

}  // namespace

void beginEntropyRow()
{
    if (ensembleOn()) {
        const KelvoEnsembleState& s = ensembleStateKelvo();
        entropyRowParts(std::to_string(t), &s, hot2, pendingHead, pendingTail);
    } else {
        entropyRowParts(std::to_string(t), nullptr, hot2, pendingHead, pendingTail);
    }
    hasPendingRow = true;
}

void clearRunData()
{
    rows.clear();
    rowCount = 0;
    pendingHead.clear();
    pendingTail.clear();
    hasPendingRow = false;
}

void endEntropyRow(bool paused)
{
    // A reset chosen during the period's wait has begun a new run: the row belongs to none.
    if (!hasPendingRow) return;
    rows += pendingHead;
    rows += paused ? ",1" : ",0";
    rows += pendingTail;
    rows += '\n';
    ++rowCount;
    hasPendingRow = false;
}

void addBoltzmannRow(std::int32_t shown)
{
    std::string row = std::to_string(shown);
    for (int L = 0; L <= maxEnergy; ++L)
        row += ensembleOn() ? meanSdColumns(ensembleCountBoltz(L)) : ',' + std::to_string(b[L]);
    if (!isMeanTimeBoltz(shown)) {
        row += std::string(maxEnergy + 1 + 3, ',') + '\n';
    } else {
        // The means and the fit the graphs drew.
        BoltzFit fit;
        if (ensembleOn()) {
            double means[maxEnergy + 1];
            computeEnsembleMeanBoltz(shown, means);
            for (double m : means) row += ',' + fixedNumber(m, 4);
            fit = fitBoltz(means);
        } else {
            for (int L = 0; L <= maxEnergy; ++L) row += ',' + std::to_string(bMean[L]);
            fit = fitBoltz(bMean);
        }
        if (fit.S >= 2) {
            row += ',' + generalNumber(fit.A, 6) + ',' + generalNumber(fit.slope, 6);
        } else {
            row += ",,";
        }
        row += ',' + panelTemperature(fit) + '\n';
    }
    rows += row;
    ++rowCount;
}

std::string runDataCsv() { return (kelvoSim ? entropyHeader() : boltzmannHeader()) + rows; }

std::string runDataSpreadsheet()
{
    // The Boltzmann data begin with t = 0 already.
    return spreadsheetCsv(kelvoSim ? entropyHeader() + entropyStartRow() + rows : boltzmannHeader() + rows);
}

long runDataRows() { return rowCount; }
