#pragma once

#include <cstdint>
#include <optional>

// The sizes of both simulations: the cells of the two systems and the quanta of the
// entropy simulation, the particles of the Boltzmann simulation. A run is made with one
// value of this struct; a copy of a model takes its own.
struct Sizes {
    std::int16_t cells1 = 20;    // system 1; all its cells hold a quantum at the start
    std::int16_t cells2 = 60;    // system 2
    std::int16_t quanta = 20;    // 1..cells1
    std::int16_t particles = 80;
    // The run's length and the start of the Boltzmann mean, in steps, where the teacher
    // chooses them; otherwise they follow the sizes.
    std::optional<std::int32_t> steps{};
    std::optional<std::int32_t> meanStart{};
    // The Einstein solid: the oscillators of solids A and B and the quanta they share,
    // all in A at the start.
    std::int16_t oscillatorsA = 300;
    std::int16_t oscillatorsB = 200;
    std::int16_t einsteinQuanta = 100;
    friend bool operator==(const Sizes&, const Sizes&) = default;
};

// What the user may choose.
constexpr int minCells = 2;
constexpr int maxCells = 200;
constexpr int minQuanta = 1;  // up to the cells of system 1
constexpr int minParticles = 20;
constexpr int maxParticles = 400;
constexpr int maxTotalCells = 2 * maxCells;
constexpr int minOscillators = 1, maxOscillators = 400;
constexpr int minEinsteinQuanta = 1, maxEinsteinQuanta = 1000;
// A chosen run length; the time stays within 32 bits past the last period.
constexpr std::int32_t minSteps = 1, maxSteps = 2000000000;

// The particles raised to level 1 at a reset: a quarter of them (rounded up) to all.
int minExcitation(int particles);
int maxExcitation(int particles);

// The sizes with every value in its range: cells first, then the quanta within system 1.
Sizes clampedSizes(Sizes s);
// The excitation within the range the particles allow.
std::int16_t clampedExcitation(int excitation, int particles);

// Time follows the sizes. With the default sizes a period and a run are as they always
// were. With other sizes a run lasts until it has settled: the quanta spread across the
// row within a few spreading times, 2 n^3 / pi^2 hop attempts for n cells (a quantum moves
// only when its own cell is chosen, so crossing n cells takes about n^3 attempts), and
// the Boltzmann levels settle within a few mixing times, 8 n^3 / pi^2 transfers for n
// particles (the slowest energy mode of the row with one quantum per particle). A period
// carries as many hop attempts per cell (transfers per particle) as with the default
// sizes, rounded and at least one, and more where a run would otherwise take more than
// 6000 periods. Both limits are whole numbers of periods, so a run ends exactly on one;
// a chosen run length is rounded to them too.
int totalCells(const Sizes& s);
double kelvoSpreadingTime(const Sizes& s);      // 103753 attempts for 80 cells
double boltzMixingTime(const Sizes& s);         // 415012 transfers for 80 particles
int kelvoStepsPerPeriod(const Sizes& s);        // 100 for the default sizes
std::int32_t kelvoTimeLimit(const Sizes& s);    // 200000 for the default sizes, else 6 spreading times
int boltzStepsPerPeriod(const Sizes& s);        // 1 for 80 particles
std::int32_t boltzTimeLimit(const Sizes& s);    // 5000 for 80 particles, else 3 mixing times
std::int32_t boltzMeanStart(const Sizes& s);    // 500 for 80 particles, else 2 mixing times
