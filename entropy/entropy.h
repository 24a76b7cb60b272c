#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Model data.
extern bool pop[80];     // cell i holds a quantum; 0..19 system 1, 20..79 system 2
extern bool popold[80];  // each cell as last drawn
extern std::int16_t hot2;  // quanta in system 2

// Previous point of the time plot.
extern std::int32_t told;
extern float S1old;
extern float S2old;
extern float Sold;

constexpr int hotNum = 20;
constexpr int totNum = 80;
constexpr int demonProb = 30;
constexpr std::int32_t maxTimeE = 200000;
extern const float maxEntropy;  // 70.0
extern const float tempFactor;  // 20.0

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
// Writes the eight values of the panel for the current state.
void writePanelValuesKelvo(float S1, float S2, float S);
// Writes the panel values, extends the curves and redraws the changed cells.
void showValuesKelvo();

void drawBarsKelvo();
void drawSystemKelvo();
void drawEquilibriumKelvo();
void drawKelvo(long t, float S1, float S2, float S);

// Pieces of initKelvo: the empty plot, all 80 cells, the panel's labels and lines.
void drawPlotKelvo();
void drawCellKelvo(int i);
void drawCellsKelvo();
void drawPanelLabelsKelvo();

// The text that row j (0..7) of the values panel shows.
const std::string& lastPanelTextKelvo(int j);
