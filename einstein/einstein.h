#pragma once

#include "einstein/sizes.h"

#include <cstdint>
#include <optional>
#include <vector>

// The Einstein solid: two solids A and B of oscillatorsA and oscillatorsB oscillators
// share the quanta of energy, each oscillator holding any number of them. One step picks
// an oscillator of either solid at random; if it holds a quantum, one of them moves to an
// oscillator picked at random from both solids (it may be the same one). A move and its
// reverse are made with the same probability, so every way of placing the quanta on the
// oscillators is equally likely, and a solid of N oscillators with q quanta has
// C(q + N - 1, q) of them. The displays are declared in graph.h, system_view.h and
// values_panel.h beside this file.

// One run: its sizes, fixed at its reset, and the quanta of every oscillator, A's first.
struct EinsteinModel {
    EinsteinSizes sizes;
    std::vector<std::int16_t> quanta;
    int quantaB = 0;  // quanta in solid B
};

// All quanta in solid A, spread as evenly as they go, the first oscillators taking one
// more; B empty.
void resetEinsteinModel(EinsteinModel& m, const EinsteinSizes& s);

// One step, from any random source with index(n); the draws come in a fixed order: the
// oscillator that gives, then, if it holds a quantum, the one that takes.
template <class Random>
inline void stepEinstein(EinsteinModel& m, Random& random)
{
    const int all = int(m.quanta.size());
    const int from = random.index(all);
    if (m.quanta[std::size_t(from)] == 0) return;
    const int to = random.index(all);
    --m.quanta[std::size_t(from)];
    ++m.quanta[std::size_t(to)];
    const int inB = m.sizes.oscillatorsA;
    m.quantaB += int(to >= inB) - int(from >= inB);
}

// Entropies of a split, in bits, and temperatures in units of the quantum's energy over k
// (none where the slope gives none).
struct EinsteinSplit {
    double SA = 0, SB = 0, S = 0;
    std::optional<double> TA, TB;
};

// ln C(q + n - 1, q): the multiplicity of n oscillators holding q quanta, in units of k.
double lnMultiplicity(int oscillators, int quanta);
// The split with `quantaB` quanta in solid B.
EinsteinSplit einsteinSplit(const EinsteinSizes& s, int quantaB);
// The temperature of a solid from the slope of its entropy at q quanta: two quanta over
// the entropy between q - 1 and q + 1 (0 with no quanta; none with one oscillator, whose
// entropy does not grow).
std::optional<double> einsteinTemperature(int oscillators, int quanta);
// The probability of each split k = 0..quanta (quanta in B): Omega_A(q - k) Omega_B(k)
// over C(q + N_A + N_B - 1, q).
std::vector<double> einsteinSplitProbabilities(const EinsteinSizes& s);
// The most probable split, as quanta in B; a tie goes to the split with fewer quanta in B.
int mostProbableEinsteinSplit(const EinsteinSizes& s);

// Time follows the sizes: a quantum moves once its oscillator is chosen, and the split
// relaxes in about N + q steps for N oscillators and q quanta. A period is a twentieth of
// that (at least one step), a run 2000 periods: about a hundred relaxation times.
int einsteinStepsPerPeriod(const EinsteinSizes& s);  // 30 for 300, 200 and 100
std::int32_t einsteinTimeLimit(const EinsteinSizes& s);

// An entropy in bits as the views show it: in bits, or in units of k.
double shownEntropy(double bits);
