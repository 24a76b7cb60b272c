#pragma once

#include <cstdint>
#include <vector>

// The Graphics window's other view of the entropy simulation: how often each split
// (quanta in system 2) has occurred so far, as bars of the fraction of the periods
// since the reset, beside its probability from counting arrangements.

// What the view keeps of a run.
struct KelvoSplitBars {
    std::vector<std::int32_t> periods;  // at each split
    std::vector<double> predicted;      // the probability of each split
    std::vector<int> barTop;            // the row each bar was last drawn up to; the axis row if none
    double predictedTop = 1;            // the top of the fraction axis that the probabilities ask for
    double fractionTop = 1;             // the top of the fraction axis, raised while a bar stands higher
};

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
