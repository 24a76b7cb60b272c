#include "entropy/entropy.h"

#include "app/globals.h"
#include "app/random_source.h"
#include "platform/cp_menu.h"

#include <cmath>

bool pop[80];
bool popold[80];
std::int16_t hot2 = 0;

const float maxEntropy = 70.0f;
const float tempFactor = 20.0f;

namespace {

enum : int { startItem = 106, stopItem = 103, resetItem = 108 };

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
            if (i == hotNum - 1 && k == hotNum)
                ++hot2;
            else if (i == hotNum && k == hotNum - 1)
                --hot2;
        }
    }
    ++t;
}

}  // namespace

void stepKelvo(int n)
{
    for (int step = 0; step < n; ++step) hop();

    if (t == maxTimeE) {
        eMenuP->setMenuItemState(startItem, CPItemGrayed);
        eMenuP->setMenuItemState(stopItem, CPItemGrayed);
        eMenuP->setMenuItemState(resetItem, CPItemEnabled);
        state = closed;
    }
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
