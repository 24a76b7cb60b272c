#pragma once

#include <cstdint>
#include <optional>

// The sizes of the Boltzmann simulation: the particles. A run is made with one value of
// this struct; a copy of a model takes its own.
struct BoltzmannSizes {
    std::int16_t particles = 80;
    // The run's length and the start of the mean, in steps, where the teacher chooses
    // them; otherwise they follow the sizes.
    std::optional<std::int32_t> steps{};
    std::optional<std::int32_t> meanStart{};
    friend bool operator==(const BoltzmannSizes&, const BoltzmannSizes&) = default;
};

// What the user may choose.
constexpr int minParticles = 20;
constexpr int maxParticles = 400;
// The particles in the first excited level at a reset, before any choice.
constexpr std::int16_t defaultStartNum = 40;

// The particles raised to level 1 at a reset: a quarter of them (rounded up) to all.
int minExcitation(int particles);
int maxExcitation(int particles);

// The sizes with every value in its range.
BoltzmannSizes clampedSizes(BoltzmannSizes s);
// The excitation within the range the particles allow.
std::int16_t clampedExcitation(int excitation, int particles);

// Time follows the sizes. With the default sizes a period and a run are as they always
// were. With other sizes a run lasts until it has settled: the levels settle within a
// few mixing times, 8 n^3 / pi^2 transfers for n particles (the slowest energy mode of
// the row with one quantum per particle). A period carries as many transfers per
// particle as with the default sizes, rounded and at least one, and more where a run
// would otherwise take more than 6000 periods. The limit is a whole number of periods, so
// a run ends exactly on one; a chosen run length is rounded to them too.
double boltzMixingTime(const BoltzmannSizes& s);         // 415012 transfers for 80 particles
int boltzStepsPerPeriod(const BoltzmannSizes& s);        // 1 for 80 particles
std::int32_t boltzTimeLimit(const BoltzmannSizes& s);    // 5000 for 80 particles, else 3 mixing times
std::int32_t boltzMeanStart(const BoltzmannSizes& s);    // 500 for 80 particles, else 2 mixing times
