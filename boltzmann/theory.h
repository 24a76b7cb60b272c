#pragma once

// The mean occupation of a level when `particles` particles in a row share `quanta`
// quanta, exact for a finite row under the transfer rule: a chosen particle hands a
// quantum to one of its neighbours, an end particle always to its only one. A quantum of
// an inner particle so leaves to each side with half the chance that one of an end
// particle leaves to its one side, and detailed balance gives every distribution of the
// quanta the weight 2^-(quanta of the two end particles). 0 above `quanta`. Needs
// particles >= 2.
double expectedOccupation(int particles, int quanta, int level);
