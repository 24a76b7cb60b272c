#include "app/run_loop.h"
#include "app/start_options.h"

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/export_run.h"
#include "app/globals.h"
#include "app/layout.h"
#include "app/options.h"
#include "app/program.h"
#include "app/random_source.h"
#include "app/recording.h"
#include "app/run_data.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/ensemble.h"
#include "entropy/ensemble.h"
#include "entropy/entropy.h"
#include "entropy/values_panel.h"
#include "platform/cp.h"
#include "platform/cp_alarm_timer.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_modal_dialog.h"
#include "platform/cp_window.h"

#include <chrono>
#include <ctime>

namespace {

// Periods after an equilibrium notice during which no test is made.
constexpr std::int16_t equilPausePeriods = 100;

void showEquilibriumNotice()
{
    CPModalDialog notice("EQUILBOX");
    notice.showModal(pG);
}

void entropyPeriod()
{
    CPAlarmTimer timer(1000 / speed, false);
    timer.start();
    // Commands chosen during the period run in the wait, after its displays.
    entropyPeriodWork([&timer] { CP::dispatchWhileRunning(timer); }, showEquilibriumNotice);
}

void boltzmannPeriod()
{
    CPAlarmTimer timer(1000 / speed, false);
    timer.start();
    boltzmannPeriodWork([&timer] { CP::dispatchWhileRunning(timer); });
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

// The time since `begin`, as the ensemble's cost estimate takes it.
double millisecondsSince(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace

namespace {

// The end of an entropy period; returns whether it paused.
bool equilibriumTest(void (*notice)())
{
    if (atEquil != 0) {
        --atEquil;
        return false;
    }
    if (hot2 != equilNum || state != running) return false;
    atEquil = equilPausePeriods;
    stop();
    if (notice) notice();
    start();
    return true;
}

}  // namespace

bool entropyPeriodWork(const std::function<void()>& wait, void (*notice)())
{
    const auto begin = std::chrono::steady_clock::now();
    stepKelvo(kelvoStepNum());
    stepEnsembleKelvo();
    showValuesKelvo();
    if (wait) notePeriodCost(millisecondsSince(begin));
    beginEntropyRow();
    recordPeriod();
    if (wait) wait();

    const bool paused = equilibriumTest(notice);
    endEntropyRow(paused);
    recordRunEnd();
    return paused;
}

void boltzmannPeriodWork(const std::function<void()>& wait)
{
    const auto begin = std::chrono::steady_clock::now();
    stepBoltz();
    stepEnsembleBoltz();
    showValuesBoltz();
    if (wait) notePeriodCost(millisecondsSince(begin));
    addBoltzmannRow(t);
    recordPeriod();
    t += boltzStepNum();
    if (wait) wait();
    recordRunEnd();
}

void doCloseFrame() { state = aborting; }

void gmain()
{
    resetGlobals();
    seedRandom(programOptions.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr))));
    if (const auto& screen = programOptions.screen) CPWindow::setScreenSize(screen->width, screen->height);
    buildProgram();

    if (!applyStartOptions()) {
        do {
            CP::waitForEvents();
        } while (state != aborting && !kelvoSim && !boltzSim);
    }

    if (state != aborting) {
        if (kelvoSim) {
            setKelvo();
            if (programOptions.exportDir)
                exportRun(*programOptions.exportDir);
            else
                runLoop(entropyPeriod);
        } else if (boltzSim) {
            setBoltz();
            if (programOptions.exportDir)
                exportRun(*programOptions.exportDir);
            else
                runLoop(boltzmannPeriod);
        }
    }

    teardownProgram();
}
