#pragma once

#include <cstdint>
#include <optional>

// The model of the entropy simulation; its displays are declared in graph.h,
// system_view.h and values_panel.h beside this file.

constexpr int hotNum = 20;  // quanta
constexpr int totNum = 80;  // cells of both systems
// Cells 0..system1Cells-1 are system 1; the quanta start there, one to a cell.
constexpr int system1Cells = 20;
constexpr int system2Cells = totNum - system1Cells;
constexpr int demonProb = 30;
// The split of greatest total entropy, at which "Stop at equil." pauses the run.
constexpr std::int16_t equilSplit = 15;
constexpr std::int32_t maxTimeE = 200000;
extern const float maxEntropy;  // 70.0
extern const float tempFactor;  // 20.0

// Model data.
extern bool pop[totNum];     // cell i holds a quantum; 0..19 system 1, 20..79 system 2
extern bool popold[totNum];  // each cell as last drawn
extern std::int16_t hot2;    // quanta in system 2

// Set-up once after the choice: commands, menu, coordinates, bars, reset.
void setKelvo();
// Resets the model and redraws all entropy displays.
void initKelvo();
// n hop attempts, then the time limit.
void stepKelvo(int n);
// log2 of the binomial coefficient C(n, k), 0 <= k <= n.
float logbinomial(int n, int k);
// Temperature of a system with `cold` free cells and `hot` quanta; none ("not def.")
// unless there are more free cells than quanta and both are present.
std::optional<float> temperature(int cold, int hot);

// What a split of the quanta means: the entropies of the two systems and of the whole,
// in bits, and the temperatures. The panel, the graph's reference lines and the export's
// rows all take them from here.
struct SplitEntropy {
    float S1 = 0, S2 = 0, S = 0;
    std::optional<float> T1, T2;  // none where the panel shows "not def."
};
// The split with `quanta2` of the hotNum quanta in system 2.
SplitEntropy splitEntropy(int quanta2);
