#pragma once

#include <cstdint>
#include <vector>

// The Graphics window's other view of the entropy simulation: how often each split
// (quanta in system 2) has occurred so far, as bars of the fraction of the periods
// since the reset, beside its probability from counting arrangements.

// The periods spent at each split 0..highestSplit since the reset.
const std::vector<std::int32_t>& splitPeriodsKelvo();
void clearSplitCountsKelvo();
void countSplitKelvo(int split);
// An ensemble's view: the runs at each split now, in place of one run's periods.
void setSplitCountsKelvo(const std::vector<long>& runs);

// Sets the view's coordinates, clears the window and draws the axes, the predicted
// probabilities and the legend; the bars are then drawn from nothing.
void drawSplitAxesKelvo();
// Brings the bars up to date, drawing only what changed.
void drawSplitBarsKelvo();
