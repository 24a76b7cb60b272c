/*
 * Resets a run and advances it by one period, drawing each particle transfer in the System window
 * as the model makes it. Both work on the state held by the run, whose time t is read during a
 * period but advanced outside it.
 */
#include "boltzmann/boltzmann.h"
#include "boltzmann/settings.h"

#include "app/simulation/random_source.h"
#include "boltzmann/graphs.h"
#include "boltzmann/level_view.h"
#include "boltzmann/state.h"
#include "boltzmann/values_panel.h"

#include <algorithm>
#include <iterator>

const float tempConst = 80.0f;

int boltzParticles() { return shownBoltz().sizes.particles; }
int boltzStepNum() { return boltzStepsPerPeriod(shownBoltz().sizes); }
std::int32_t startMeanTime() { return boltzMeanStart(shownBoltz().sizes); }
std::int32_t maxTimeB() { return boltzTimeLimit(shownBoltz().sizes); }

// Events are dispatched only between periods, so a reset never falls between a step and
// the run loop's increment of t that ends its period.
void initBoltz()
{
    Run& r = run();
    BoltzState& state = boltzState(r);
    const BoltzmannSettings& settings = boltzmannSettings(r);
    r.t = 0;
    state.graphs.first = true;
    resetBoltzModel(state.model, settings.sizes, settings.startNum, programRandom());
    for (int L = 0; L < limitEnergy; ++L)
        state.graphs.bold[L] = state.model.b[L];
    for (int L = 0; L <= maxEnergy; ++L)
        state.graphs.bMeanold[L] = 0;

    drawBaseBoltz();
    drawSystemBoltz();
    drawPanelBoltz();
}

void stepBoltz()
{
    BoltzModel& m = shownBoltz();
    const std::int32_t t = run().t;
    RandomSource& random = programRandom();
    for (int j = 0; j < boltzStepNum(); ++j) {
        const BoltzTransfer tr = chooseTransferBoltz(m, random);
        if (transferMovesBoltz(m, tr)) {
            // Erasing reads the old levels and counts from the model, so it has to come before the
            // transfer is applied, and drawing after it.
            eraseTransferBoltz(tr.giver, tr.receiver);
            applyTransferBoltz(m, tr);
            drawTransferBoltz(tr.giver, tr.receiver);
        }
        // A step whose transfer moves nothing is accumulated too, so a state weighs in the mean by
        // how long it lasts.
        accumulateBoltz(m, t + j);
    }
}
