#pragma once

#include <cstdint>
#include <optional>

// The sizes of the Einstein solid: the oscillators of solids A and B and the quanta they
// share, all in A at the start. A run is made with one value of this struct; a copy of
// a model takes its own.
struct EinsteinSizes {
    std::int16_t oscillatorsA = 300;
    std::int16_t oscillatorsB = 200;
    std::int16_t quanta = 100;
    // The run's length in steps where the teacher chooses it; otherwise it follows the sizes.
    std::optional<std::int32_t> steps{};
    friend bool operator==(const EinsteinSizes&, const EinsteinSizes&) = default;
};

// What the user may choose.
constexpr int minOscillators = 1, maxOscillators = 400;
constexpr int minEinsteinQuanta = 1, maxEinsteinQuanta = 1000;
