#pragma once

#include "entropy/sizes.h"

#include <cstdint>
#include <optional>

class RandomSource;

// The model of the entropy simulation; its displays are declared in graph.h,
// split_view.h, system_view.h and values_panel.h beside this file.

constexpr int demonProb = 30;
extern const double tempFactor;  // 20.0

// One run of the model: its sizes, fixed at its reset, and its cells. Cells
// 0..cells1-1 are system 1, the others system 2. Copies run beside each other, each
// with its own random source; the windows show the run's own (state.h).
struct KelvoModel {
    EntropySizes sizes;
    bool pop[maxTotalCells] = {};
    std::int16_t hot2 = 0;  // quanta in system 2
};

// The quanta fill system 1, system 2 is empty.
void resetKelvoModel(KelvoModel& m, const EntropySizes& s);

// One hop attempt, from any random source with index() and neighbour(); the draws come
// in a fixed order: the cell, the direction (not at the ends of the row), the demon
// (only for a possible hop to a higher cell). With `demon` hops to higher cells are
// hindered.
template <class Random>
inline void hopKelvo(KelvoModel& m, Random& random, bool demon)
{
    const int cells = m.sizes.cells1 + m.sizes.cells2;
    const int border = m.sizes.cells1;
    const int i = random.index(cells);
    const int k = random.neighbour(i, cells);
    if (m.pop[i] && !m.pop[k]) {
        const bool refused = demon && k > i && random.index(100) <= demonProb;
        if (!refused) {
            m.pop[i] = false;
            m.pop[k] = true;
            if (i == border - 1 && k == border)
                ++m.hot2;
            else if (i == border && k == border - 1)
                --m.hot2;
        }
    }
}

// n hop attempts, each counted in t.
void hopsKelvo(KelvoModel& m, std::int32_t& t, RandomSource& random, bool demon, int n);

// What follows from the sizes of the run shown.
int kelvoCells();         // cells of both systems, 80 by default
int kelvoStepNum();       // hop attempts per period, 100 by default
std::int32_t maxTimeE();  // time limit, 200000 by default
// The most probable split under the hop rule (entropy/theory.h), at which "Stop at
// equil." pauses the run and the reference lines stand: 15.
std::int16_t equilSplit();
// The top of the entropy axis: a round number above the largest total entropy, 70.
float maxEntropy();

// Set-up once after the choice, before the reset: coordinates, texts, bars.
void setKelvo();
// The windows in a new layout: fitted to it and drawn again as the run stands.
void relaidKelvo();
// Resets the model and redraws all entropy displays.
void initKelvo();
// n hop attempts; the run loop ends the run at the time limit.
void stepKelvo(int n);
// log2 of the binomial coefficient C(n, k), 0 <= k <= n.
double logbinomial(int n, int k);
// Temperature of a system with `cold` free cells and `hot` quanta; none ("not def.")
// unless there are more free cells than quanta and both are present.
std::optional<double> temperature(int cold, int hot);

// What a split of the quanta means: the entropies of the two systems and of the whole,
// in bits, and the temperatures. The panel, the graph's reference lines and the export's
// rows all take them from here.
struct SplitEntropy {
    double S1 = 0, S2 = 0, S = 0;
    std::optional<double> T1, T2;  // none where the panel shows "not def."
};
// The split with `quanta2` of the quanta in system 2, for the sizes given or those of
// the run shown.
SplitEntropy splitEntropy(const EntropySizes& s, int quanta2);
SplitEntropy splitEntropy(int quanta2);
