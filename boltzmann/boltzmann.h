#pragma once

#include <cstdint>

// Model data.
extern std::int16_t e[80];        // energy level of each particle
extern std::int16_t b[100];       // particles per level
extern std::int16_t bold[100];    // counts as last drawn in the histogram
extern std::int32_t btot[11];     // sums of b since t = 500, levels 0..10
extern std::int16_t bMean[11];    // mean counts since t = 500
extern std::int16_t bMeanold[11]; // mean counts as last drawn
extern float y[101];              // the fitted curve as last drawn
extern bool first;                // no mean drawn since the reset

constexpr int maxEnergy = 10;
constexpr int limitEnergy = 100;
constexpr int maxPoints = 101;
constexpr std::int32_t startMeanTime = 500;
constexpr std::int32_t maxTimeB = 5000;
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
