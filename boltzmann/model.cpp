#include "boltzmann/boltzmann.h"
#include "boltzmann/settings.h"

#include "app/simulation/run.h"
#include "app/simulation/run.h"
#include "app/simulation/random_source.h"
#include "boltzmann/graphs.h"
#include "boltzmann/level_view.h"
#include "boltzmann/values_panel.h"

#include <algorithm>
#include <iterator>

BoltzModel boltzModel;
std::int16_t (&e)[maxParticles] = boltzModel.e;
std::int16_t (&b)[limitEnergy] = boltzModel.b;
std::int64_t (&btot)[levelNum] = boltzModel.btot;
std::int16_t bold[limitEnergy];
std::int16_t bMean[levelNum];
std::int16_t bMeanold[levelNum];
float y[maxPoints];
bool first = false;

const float tempConst = 80.0f;

int boltzParticles() { return boltzModel.sizes.particles; }
int boltzStepNum() { return boltzStepsPerPeriod(boltzModel.sizes); }
std::int32_t startMeanTime() { return boltzMeanStart(boltzModel.sizes); }
std::int32_t maxTimeB() { return boltzTimeLimit(boltzModel.sizes); }

// Events are dispatched only between periods, so a reset never falls between a step and
// the run loop's increment of t that ends its period.
void initBoltz()
{
    run().t = 0;
    first = true;
    resetBoltzModel(boltzModel, boltzmannSettings().sizes, boltzmannSettings().startNum, programRandom());
    for (int L = 0; L < limitEnergy; ++L)
        bold[L] = b[L];
    for (int L = 0; L <= maxEnergy; ++L)
        bMeanold[L] = 0;

    drawBaseBoltz();
    drawSystemBoltz();
    drawPanelBoltz();
}

void stepBoltz()
{
    for (int j = 0; j < boltzStepNum(); ++j) {
        const BoltzTransfer tr = chooseTransferBoltz(boltzModel, programRandom());
        if (transferMovesBoltz(boltzModel, tr)) {
            eraseTransferBoltz(tr.giver, tr.receiver);
            applyTransferBoltz(boltzModel, tr);
            drawTransferBoltz(tr.giver, tr.receiver);
        }
        accumulateBoltz(boltzModel, run().t + j);
    }
}
