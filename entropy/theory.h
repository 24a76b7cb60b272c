#pragma once

#include <vector>

// What counting arrangements predicts for the entropy simulation. With `cells1` and
// `cells2` cells and `quanta` quanta, at most one per cell, every arrangement is equally
// likely; split k has k quanta in system 2 and quanta - k in system 1.

// The splits that can occur: 0..min(quanta, cells2) (quanta never exceed cells1).
int highestSplit(int cells1, int cells2, int quanta);

// C(cells1, quanta - k) C(cells2, k) / C(cells1 + cells2, quanta); 0 outside the splits.
double splitProbability(int cells1, int cells2, int quanta, int k);

// The probabilities of splits 0..highestSplit, in order.
std::vector<double> splitDistribution(int cells1, int cells2, int quanta);

// The split of greatest probability, which is that of greatest total entropy; of two
// equally probable splits the lower one, which a run from all quanta in system 1 meets
// first.
int mostProbableSplit(int cells1, int cells2, int quanta);
