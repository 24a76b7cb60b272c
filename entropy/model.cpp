#include "entropy/entropy.h"

#include "app/commands.h"
#include "app/globals.h"
#include "app/random_source.h"

#include <cmath>

bool pop[80];
bool popold[80];
std::int16_t hot2 = 0;

const float maxEntropy = 70.0f;
const float tempFactor = 20.0f;

namespace {

// One hop attempt; the draws come in a fixed order: the cell, the direction (not at the
// ends of the row), the demon (only for a possible hop to a higher cell).
void hop()
{
    const int i = randomIndex(totNum);
    const int k = randomNeighbour(i, totNum);

    if (pop[i] && !pop[k]) {
        const bool refused = putDemon && k > i && randomIndex(100) <= demonProb;
        if (!refused) {
            pop[i] = false;
            pop[k] = true;
            if (i == system1Cells - 1 && k == system1Cells)
                ++hot2;
            else if (i == system1Cells && k == system1Cells - 1)
                --hot2;
        }
    }
    ++t;
}

}  // namespace

void stepKelvo(int n)
{
    for (int step = 0; step < n; ++step) hop();

    if (t == maxTimeE) endRun();
}

float logbinomial(int n, int k)
{
    float b = 0.0f;
    if (k == 0) return 0.0f;
    if (n / 2 < k) k = n - k;
    // The sums are rounded to single precision at every step, as the values shown expect.
    for (int i = 1; i <= k; ++i) b = static_cast<float>(std::log(double(n - i + 1)) + b);
    for (int i = 1; i <= k; ++i) b = static_cast<float>(b - std::log(double(i)));
    return static_cast<float>(b / std::log(2.0));
}

std::optional<float> temperature(int cold, int hot)
{
    if (!(cold > hot && cold != 0 && hot != 0)) return std::nullopt;
    const float ratio = static_cast<float>(cold) / static_cast<float>(hot);
    return static_cast<float>(tempFactor / std::log(double(ratio)));
}

SplitEntropy splitEntropy(int quanta2)
{
    const int quanta1 = hotNum - quanta2;
    SplitEntropy q;
    q.S1 = logbinomial(system1Cells, quanta1);
    q.S2 = logbinomial(system2Cells, quanta2);
    q.S = q.S1 + q.S2;
    q.T1 = temperature(system1Cells - quanta1, quanta1);
    q.T2 = temperature(system2Cells - quanta2, quanta2);
    return q;
}
