#pragma once

// Values the program's ensemble is checked against, computed here without any of the
// program's code: the hop rule written out anew, with the standard library's generator.

#include <cstdint>
#include <vector>

// The probability of each split k = 0..quanta (k quanta in system 2) when every
// arrangement of the quanta on the cells, at most one per cell, is equally likely.
std::vector<double> countedSplitProbabilities(int cells1, int cells2, int quanta);

// The same when each arrangement counts 2^-(occupied end cells of the row), as detailed
// balance gives for the hop rule: counted cell by cell, not from a formula.
std::vector<double> endWeightedSplitProbabilities(int cells1, int cells2, int quanta);

// The mean number of particles at each level 0..quanta when `particles` particles in a
// row share `quanta` quanta and each distribution counts 2^-(quanta of the two end
// particles): counted particle by particle from both ends of the row.
std::vector<double> endWeightedOccupation(int particles, int quanta);

// Quanta in system 2 after `attempts` hop attempts from all quanta in system 1, averaged
// over `runs` runs (20 + 60 cells, 20 quanta, no demon): the mean and its standard error.
struct Estimate {
    double mean;
    double standardError;
};
Estimate referenceMeanEnergy2(int runs, long attempts, std::uint64_t seed, int threads);
