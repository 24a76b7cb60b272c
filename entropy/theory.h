#pragma once

#include <vector>

// What the hop rule predicts for the entropy simulation, with `cells1` and `cells2`
// cells and `quanta` quanta, at most one per cell; split k has k quanta in system 2 and
// quanta - k in system 1.
//
// A hop attempt chooses a cell, then one of its neighbours; an end cell of the row always
// chooses its only neighbour. A quantum in an inner cell therefore tries each side with
// half the chance that one in an end cell tries its one side, and detailed balance gives
// every arrangement the weight 2^-(occupied end cells): an occupied end cell counts half
// as much as an occupied inner cell. A system of n cells, one of them an end of the row,
// holds m quanta in C(n, m) (2n - m) / (2n) weighted arrangements.

// The splits that can occur: 0..min(quanta, cells2) (quanta never exceed cells1).
int highestSplit(int cells1, int cells2, int quanta);

// The weighted arrangements of split k over all weighted arrangements; 0 outside the
// splits.
double splitProbability(int cells1, int cells2, int quanta, int k);

// The probabilities of splits 0..highestSplit, in order.
std::vector<double> splitDistribution(int cells1, int cells2, int quanta);

// The split of greatest probability; of two equally probable splits the lower one,
// which a run from all quanta in system 1 meets first.
int mostProbableSplit(int cells1, int cells2, int quanta);
