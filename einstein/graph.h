#pragma once

#include <cstdint>
#include <vector>

// The Graphics window of the Einstein solid, in one of three views: the entropies over
// time; the split distribution, the share of the periods (or of an ensemble's runs) at
// each split beside its exact probability; and the entropies of every split, S(q_A),
// whose slopes are 1/T_A and 1/T_B.
enum class EinsteinView { time, split, curve };

// What the window keeps of a run: the quanta in B at the end of every period shown since
// the reset, and the periods (or an ensemble's runs now) at each split.
struct EinsteinGraphDrawn {
    struct Point {
        std::int32_t t;
        std::int16_t quantaB;
    };
    std::vector<Point> history;
    std::vector<std::int64_t> splitCounts;
};

// The run's history since the reset: the quanta in B at the end of every period shown.
void clearHistoryEinstein();
void notePeriodEinstein(std::int32_t t, int quantaB);
// The periods (or an ensemble's runs now) at each split, quanta in B.
const std::vector<std::int64_t>& splitCountsEinstein();
void setSplitCountsEinstein(const std::vector<std::int64_t>& counts);

// The whole window in the view chosen, from the run's history.
void redrawGraphEinstein();
// What a period adds to the time view: the curves' next piece.
void drawPeriodGraphEinstein();
// The views of the run's state (the split distribution, the entropies of every split)
// drawn again for it; the time view stays.
void showStateGraphEinstein();
