#pragma once

#include <cstdint>

// The sizes of both simulations: the cells of the two systems and the quanta of the
// entropy simulation, the particles of the Boltzmann simulation. A run is made with one
// value of this struct; a copy of a model takes its own.
struct Sizes {
    std::int16_t cells1 = 20;    // system 1; all its cells hold a quantum at the start
    std::int16_t cells2 = 60;    // system 2
    std::int16_t quanta = 20;    // 1..cells1
    std::int16_t particles = 80;
    friend bool operator==(const Sizes&, const Sizes&) = default;
};

// What the user may choose.
constexpr int minCells = 2;
constexpr int maxCells = 200;
constexpr int minQuanta = 1;  // up to the cells of system 1
constexpr int minParticles = 20;
constexpr int maxParticles = 400;
constexpr int maxTotalCells = 2 * maxCells;

// The particles raised to level 1 at a reset: a quarter of them (rounded up) to all.
int minExcitation(int particles);
int maxExcitation(int particles);

// The sizes with every value in its range: cells first, then the quanta within system 1.
Sizes clampedSizes(Sizes s);
// The excitation within the range the particles allow.
std::int16_t clampedExcitation(int excitation, int particles);

// Time follows the sizes. A period carries as many hop attempts per cell (transfers per
// particle) as with the default sizes, rounded and at least one; the time limit grows
// with the square of the size, the time a quantum needs to spread. Both limits are whole
// numbers of periods, so a run ends exactly on one.
int totalCells(const Sizes& s);
int kelvoStepsPerPeriod(const Sizes& s);    // 100 for 80 cells
std::int32_t kelvoTimeLimit(const Sizes& s);   // 200000 for 80 cells
int boltzStepsPerPeriod(const Sizes& s);    // 1 for 80 particles
std::int32_t boltzTimeLimit(const Sizes& s);   // 5000 for 80 particles
std::int32_t boltzMeanStart(const Sizes& s);   // 500 for 80 particles
