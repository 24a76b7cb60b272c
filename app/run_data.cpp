#include "app/run_data.h"

#include "app/ensemble.h"
#include "app/globals.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/ensemble.h"
#include "boltzmann/fit.h"
#include "boltzmann/values_panel.h"
#include "entropy/ensemble.h"
#include "entropy/entropy.h"

#include <cstdio>
#include <optional>

namespace {

std::string rows;
long rowCount = 0;
// An entropy row waits for its equilibrium field, which comes between these two parts.
std::string pendingHead, pendingTail;
bool hasPendingRow = false;

std::string twoDecimals(double v)
{
    char s[40];
    std::snprintf(s, sizeof s, "%.2f", v);
    return s;
}

std::string optionalTwoDecimals(std::optional<float> v) { return v ? twoDecimals(*v) : std::string(); }

// An ensemble's mean and deviation as two columns, both empty when no run has a value.
std::string meanSdColumns(const MeanSd& m)
{
    if (m.count == 0) return ",,";
    char s[64];
    std::snprintf(s, sizeof s, ",%.4f,%.4f", m.mean, m.sd);
    return s;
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

// The temperature as the panel shows it, without its blanks; empty for "not def.".
std::string panelTemperature(const BoltzFit& fit)
{
    char text[30];
    formatTemperatureBoltz(text, fit.defined, fit.T);
    std::string s = text;
    if (s.starts_with("not def.")) return {};
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string boltzmannHeader()
{
    std::string h = "t";
    for (int L = 0; L <= maxEnergy; ++L)
        h += ensembleOn() ? meanSdHeader(("n" + std::to_string(L)).c_str()) : ",n" + std::to_string(L);
    for (int L = 0; L <= maxEnergy; ++L) h += ",mean" + std::to_string(L);
    return h + ",A,slope,T\n";
}

}  // namespace

void clearRunData()
{
    rows.clear();
    rowCount = 0;
    pendingHead.clear();
    pendingTail.clear();
    hasPendingRow = false;
}

void beginEntropyRow()
{
    pendingHead = std::to_string(t);
    pendingTail.clear();
    if (ensembleOn()) {
        const KelvoEnsembleState& s = ensembleStateKelvo();
        for (const MeanSd* m : {&s.E1, &s.E2, &s.S1, &s.S2, &s.S, &s.T1, &s.T2}) pendingHead += meanSdColumns(*m);
        for (long n : s.splitCounts) pendingTail += ',' + std::to_string(n);
    } else {
        const SplitEntropy q = splitEntropy(hot2);
        pendingHead += ',' + std::to_string(kelvoModel.sizes.quanta - hot2) + ',' + std::to_string(hot2);
        pendingHead += ',' + twoDecimals(q.S1) + ',' + twoDecimals(q.S2) + ',' + twoDecimals(q.S);
        pendingHead += ',' + optionalTwoDecimals(q.T1) + ',' + optionalTwoDecimals(q.T2);
    }
    hasPendingRow = true;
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
            char s[32];
            for (double m : means) {
                std::snprintf(s, sizeof s, ",%.4f", m);
                row += s;
            }
            fit = fitBoltz(means);
        } else {
            for (int L = 0; L <= maxEnergy; ++L) row += ',' + std::to_string(bMean[L]);
            fit = fitBoltz(bMean);
        }
        if (fit.S >= 2) {
            char s[64];
            std::snprintf(s, sizeof s, ",%.6g,%.6g", double(fit.A), double(fit.slope));
            row += s;
        } else {
            row += ",,";
        }
        row += ',' + panelTemperature(fit) + '\n';
    }
    rows += row;
    ++rowCount;
}

std::string runDataCsv() { return (kelvoSim ? entropyHeader() : boltzmannHeader()) + rows; }

long runDataRows() { return rowCount; }
