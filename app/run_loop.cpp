#include "app/run_loop.h"
#include "app/start_options.h"

#include "app/commands.h"
#include "app/export_run.h"
#include "app/options.h"
#include "app/program.h"
#include "app/recording.h"
#include "app/run_data.h"
#include "app/simulation/ensemble.h"
#include "app/simulation/random_source.h"
#include "app/simulation/simulation.h"
#include "platform/cp.h"
#include "platform/cp_alarm_timer.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_modal_dialog.h"
#include "platform/cp_window.h"

#include <chrono>
#include <ctime>

namespace {

void showEquilibriumNotice()
{
    CPModalDialog notice("EQUILBOX");
    notice.showModal(run().pG);
}

void period()
{
    CPAlarmTimer timer(run().periodMs(), false);
    timer.start();
    // Commands chosen during the period run in the wait, after its displays.
    periodWork([&timer] { CP::dispatchWhileRunning(timer); }, showEquilibriumNotice);
}

void runLoop()
{
    for (;;) {
        switch (run().state) {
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
        if (run().state == aborting) return;
    }
}

// The time since `begin`, as the ensemble's cost estimate takes it.
double millisecondsSince(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace

bool periodWork(const std::function<void()>& wait, void (*notice)())
{
    Run& r = run();
    const Simulation& s = *r.simulation;
    const auto begin = std::chrono::steady_clock::now();
    if (s.step(r)) endRun();
    s.show(r);
    if (wait) notePeriodCost(millisecondsSince(begin));
    beginRunDataRow();
    recordPeriod();
    if (s.afterDisplays) s.afterDisplays(r);
    if (wait) wait();

    const bool paused = s.endPeriod && s.endPeriod(r, notice);
    endRunDataRow(paused);
    recordRunEnd();
    return paused;
}

void doCloseFrame() { run().state = aborting; }

void gmain()
{
    resetRun();
    seedRandom(programOptions.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr))));
    if (const auto& screen = programOptions.screen) CPWindow::setScreenSize(screen->width, screen->height);
    buildProgram();

    if (!applyStartOptions()) {
        do {
            CP::waitForEvents();
        } while (run().state != aborting && !run().simulation);
    }

    if (run().state != aborting && run().simulation) {
        setUpSimulation();
        if (programOptions.exportDir)
            exportRun(*programOptions.exportDir);
        else
            runLoop();
    }

    teardownProgram();
}
