#include "app/run_loop.h"
#include "app/start_options.h"

#include "app/commands.h"
#include "app/equilibrium_banner.h"
#include "app/export_run.h"
#include "app/options.h"
#include "app/program.h"
#include "app/recording.h"
#include "app/run_data.h"
#include "app/run_pace.h"
#include "app/simulation/ensemble.h"
#include "app/simulation/random_source.h"
#include "app/simulation/simulation.h"
#include "platform/cp.h"
#include "platform/cp_alarm_timer.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_modal_dialog.h"
#include "platform/cp_window.h"
#include "platform/text_renderer.h"
#include "platform/white_pages.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

void showEquilibriumNotice()
{
    // The notice stands over the windows as they are at this period's end.
    Run& r = run();
    if (r.simulation->showState) r.simulation->showState(r);
    if (equilibriumBannerShown(r.layout)) {
        // Above 1024x768 a banner says in one line what the pause means, in the Results
        // window's text size, in the System window below the cells, where nothing is drawn.
        CPModalDialog banner("EQUILBANNER");
        const EquilibriumBanner place = equilibriumBanner(r.layout, drawnSize(r.pT->canvas().font()));
        banner.setFontPixels(place.fontPixels);
        banner.centreAt(place.x, place.y);
        banner.showModal(r.pS);
        return;
    }
    CPModalDialog notice("EQUILBOX");
    notice.showModal(r.pG);
}

// One period on screen, begun at its time on the run's clock. Its end shows the run's
// state where the screen's clock says so and the windows can be seen, or the run stops
// there, and then the wait dispatches the commands chosen meanwhile and lets the windows
// paint, until the time of the next shown period (or until windows no one could see can
// be seen again). Other ends show only what grows from period to period (and
// all a recording's picture needs); the next period follows at once when it is due, or
// after a sleep, and the windows paint at the next showing.
class ScreenPeriod {
public:
    explicit ScreenPeriod(RunPace& pace) : pace_(pace), timer_(run().periodMs(), false)
    {
        timer_.startAt(pace.beginPeriod(cpclock::now(), std::chrono::milliseconds(run().periodMs())));
    }

    PeriodPace pace()
    {
        return {[this] {
                    const bool going = run().state == running && !cpclock::isFast();
                    end_ = !going || pace_.showsEnd(cpclock::now());
                    // Windows no one can see are not drawn: the first showing once they
                    // can be seen draws the state as it stands then.
                    return (end_ && (!going || CP::windowsSeen())) || recordingWantsPicture();
                },
                [this] {
                    if (!end_) return CP::sleepUntil(timer_.deadline());
                    pace_.shown(cpclock::now());
                    pace_.setSeen(CP::windowsSeen());
                    // Where the run stops, the period waits for its own end only.
                    CP::dispatchUntil(run().state == running ? std::max(timer_.deadline(), pace_.nextWake())
                                                             : timer_.deadline());
                }};
    }

private:
    RunPace& pace_;
    CPAlarmTimer timer_;
    bool end_ = true;  // the period ends a batch
};

void period(RunPace& pace)
{
    ScreenPeriod screen(pace);
    if (periodWork(screen.pace(), showEquilibriumNotice)) pace.restart();
}

void runLoop()
{
    RunPace pace(CP::refreshInterval(), CP::shortestShowing());
    for (;;) {
        switch (run().state) {
        case running:
            period(pace);
            break;
        case stopped:
        case closed:
        case resetted:
            pace.restart();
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

bool periodWork(const PeriodPace& pace, void (*notice)())
{
    Run& r = run();
    const Simulation& s = *r.simulation;
    const auto begin = std::chrono::steady_clock::now();
    if (s.step(r)) endRun();
    s.show(r);
    if (s.showState && pace.shows()) s.showState(r);
    if (pace.wait) notePeriodCost(millisecondsSince(begin));
    beginRunDataRow();
    recordPeriod();
    if (s.afterDisplays) s.afterDisplays(r);
    if (pace.wait) pace.wait();

    const bool paused = s.endPeriod && s.endPeriod(r, notice);
    endRunDataRow(paused);
    recordRunEnd();
    return paused;
}

bool periodWork(const std::function<void()>& wait, void (*notice)()) { return periodWork(PeriodPace{{}, wait}, notice); }

void doCloseFrame() { run().state = aborting; }

void gmain(Teardown how)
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
    // What was made ahead for the run's windows and pictures and is left goes back, unless
    // the process ends now and the system takes it back with the rest.
    if (how == Teardown::whole) white_pages::end();

    teardownProgram(how);
}
