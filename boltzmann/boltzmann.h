#pragma once

#include <cstdint>

constexpr int totNumB = 80;       // particles (the entropy simulation's totNum counts cells)
constexpr int maxEnergy = 10;      // the highest level shown, averaged and fitted
constexpr int levelNum = maxEnergy + 1;
constexpr int limitEnergy = 100;   // entries of the level-count tables
constexpr int maxPoints = 101;     // points of the fitted curve
constexpr std::int32_t startMeanTime = 500;
constexpr std::int32_t maxTimeB = 5000;

// Model data.
extern std::int16_t e[totNumB];          // energy level of each particle
extern std::int16_t b[limitEnergy];      // particles per level
extern std::int16_t bold[limitEnergy];   // counts as last drawn in the histogram
extern std::int32_t btot[levelNum];      // sums of b since t = 500, levels 0..10
extern std::int16_t bMean[levelNum];     // mean counts since t = 500
extern std::int16_t bMeanold[levelNum];  // mean counts as last drawn
extern float y[maxPoints];               // the fitted curve as last drawn
extern bool first;                       // no mean drawn since the reset

extern const float tempConst;  // 80.0

// Set-up once after the choice: commands, menu, coordinates, reset.
void setBoltz();
// Resets the model and draws the empty displays.
void initBoltz();
// One time step; does not advance t.
void stepBoltz();
// Writes the time and brings the graphs up to date.
void showValuesBoltz();

void drawBoltz();
void drawMeanBoltz();
void drawDistBoltz();
void drawSystemBoltz();
