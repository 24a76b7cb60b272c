#include "boltzmann/boltzmann.h"

#include "app/commands.h"
#include "app/globals.h"
#include "app/random_source.h"
#include "boltzmann/graphs.h"
#include "boltzmann/level_view.h"
#include "boltzmann/values_panel.h"

std::int16_t e[totNumB];
std::int16_t b[limitEnergy];
std::int16_t bold[limitEnergy];
std::int32_t btot[levelNum];
std::int16_t bMean[levelNum];
std::int16_t bMeanold[levelNum];
float y[maxPoints];
bool first = false;

const float tempConst = 80.0f;

// Events are dispatched only between periods, so a reset never falls between a step and
// the run loop's increment of t that ends its period.
void initBoltz()
{
    t = 0;
    first = true;

    for (auto& energy : e)
        energy = 0;
    for (int raised = 0; raised < startNum;) {
        const int j = randomIndex(totNumB);
        if (e[j] == 0) {
            e[j] = 1;
            ++raised;
        }
    }

    for (auto& count : b)
        count = 0;
    b[0] = static_cast<std::int16_t>(totNumB - startNum);
    b[1] = startNum;
    for (int L = 0; L < limitEnergy; ++L)
        bold[L] = b[L];
    for (int L = 0; L <= maxEnergy; ++L) {
        btot[L] = 0;
        bMeanold[L] = 0;
    }

    drawBaseBoltz();
    drawSystemBoltz();
    drawPanelBoltz();
}

void stepBoltz()
{
    // The receiver is chosen before the giver's energy is looked at, so every step
    // takes the same draws whether or not it moves a quantum.
    const int i = randomIndex(totNumB);
    const int k = randomNeighbour(i, totNumB);

    if (e[i] > 0) {
        eraseTransferBoltz(i, k);
        // One after the other, so that equal or adjacent levels come out right.
        --b[e[i]];
        --b[e[k]];
        ++b[e[i] - 1];
        ++b[e[k] + 1];
        --e[i];
        ++e[k];
        drawTransferBoltz(i, k);
    }

    if (t > startMeanTime)
        for (int L = 0; L <= maxEnergy; ++L)
            btot[L] += b[L];

    if (t == maxTimeB) endRun();
}
