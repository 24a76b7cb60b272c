#include "app/run_loop.h"

#include "app/commands.h"
#include "app/globals.h"
#include "app/layout.h"
#include "app/random_source.h"
#include "boltzmann/boltzmann.h"
#include "entropy/entropy.h"
#include "platform/cp.h"
#include "platform/cp_alarm_timer.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_modal_dialog.h"
#include "platform/cp_window.h"

#include <ctime>

namespace {

// Periods after an equilibrium notice during which no test is made.
constexpr std::int16_t equilPausePeriods = 100;

void entropyPeriod()
{
    CPAlarmTimer timer(1000 / speed, false);
    timer.start();
    stepKelvo(stepNum);
    showValuesKelvo();
    // Commands chosen during the period run here, after its displays.
    CP::dispatchWhileRunning(timer);

    if (atEquil != 0) {
        --atEquil;
    } else if (hot2 == equilNum && state == running) {
        atEquil = equilPausePeriods;
        stop();
        CPModalDialog notice("EQUILBOX");
        notice.showModal(pG);
        start();
    }
}

void boltzmannPeriod()
{
    CPAlarmTimer timer(1000 / speed, false);
    timer.start();
    stepBoltz();
    showValuesBoltz();
    ++t;
    CP::dispatchWhileRunning(timer);
}

void runLoop(void (*period)())
{
    for (;;) {
        switch (state) {
        case running:
            period();
            break;
        case stopped:
        case closed:
        case resetted:
            CP::waitForEvents();
            break;
        case aborting:
            break;
        }
        if (state == aborting) return;
    }
}

template <class T>
void deleteAndClear(T*& p)
{
    delete p;
    p = nullptr;
}

}  // namespace

void doCloseFrame() { state = aborting; }

void gmain()
{
    seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    computeGeometry();

    bMenuP = new CPMenu("BOLTZ_MENU");
    sMenuP = new CPMenu("SETUP_MENU");
    eMenuP = new CPMenu("KELVO_MENU");
    setup();

    do {
        CP::waitForEvents();
    } while (state != aborting && !kelvoSim && !boltzSim);

    if (state != aborting) {
        if (kelvoSim) {
            setKelvo();
            runLoop(entropyPeriod);
        } else if (boltzSim) {
            setBoltz();
            runLoop(boltzmannPeriod);
        }
    }

    deleteAndClear(pS);
    deleteAndClear(pT);
    deleteAndClear(pG);
    deleteAndClear(pF);
    deleteAndClear(sMenuP);
    deleteAndClear(bMenuP);
    deleteAndClear(eMenuP);
}
