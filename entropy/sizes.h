#pragma once

#include <cstdint>
#include <optional>

// The sizes of the entropy simulation: the cells of the two systems and the quanta. A
// run is made with one value of this struct; a copy of a model takes its own.
struct EntropySizes {
    std::int16_t cells1 = 20;  // system 1; all its cells hold a quantum at the start
    std::int16_t cells2 = 60;  // system 2
    std::int16_t quanta = 20;  // 1..cells1
    // The run's length in steps where the teacher chooses it; otherwise it follows the sizes.
    std::optional<std::int32_t> steps{};
    friend bool operator==(const EntropySizes&, const EntropySizes&) = default;
};

// What the user may choose.
constexpr int minCells = 2;
constexpr int maxCells = 200;
constexpr int minQuanta = 1;  // up to the cells of system 1
constexpr int maxTotalCells = 2 * maxCells;

// The sizes with every value in its range: cells first, then the quanta within system 1.
EntropySizes clampedSizes(EntropySizes s);

// Time follows the sizes. With the default sizes a period and a run are as they always
// were. With other sizes a run lasts until it has settled: the quanta spread across the
// row within a few spreading times, 2 n^3 / pi^2 hop attempts for n cells (a quantum moves
// only when its own cell is chosen, so crossing n cells takes about n^3 attempts). A
// period carries as many hop attempts per cell as with the default sizes, rounded and at
// least one, and more where a run would otherwise take more than 6000 periods. The limit
// is a whole number of periods, so a run ends exactly on one; a chosen run length is
// rounded to them too.
int totalCells(const EntropySizes& s);
double kelvoSpreadingTime(const EntropySizes& s);    // 103753 attempts for 80 cells
int kelvoStepsPerPeriod(const EntropySizes& s);      // 100 for the default sizes
std::int32_t kelvoTimeLimit(const EntropySizes& s);  // 200000 for the default sizes, else 6 spreading times
