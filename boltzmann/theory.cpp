#include "boltzmann/theory.h"

double expectedOccupation(int particles, int quanta, int level)
{
    if (level < 0 || level > quanta) return 0.0;
    // From level 0, N (N - 1) / (Q + N - 1), each level is the one below it times
    // (Q - L + 1) / (Q + N - 1 - L): no large binomials are formed.
    const double N = particles;
    const double Q = quanta;
    double n = N * (N - 1) / (Q + N - 1);
    for (int L = 1; L <= level; ++L) n *= (Q - L + 1) / (Q + N - 1 - L);
    return n;
}
