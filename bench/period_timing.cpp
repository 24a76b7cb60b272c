// Times the periods of one whole run through gmain's real loop with the real clock.
//
//   period-timing entropy|boltzmann SPEED [FILE] [--record ANIMATION]
//
// Chooses the simulation, sets the speed with Motion and starts the run, each as an
// event posted into the loop, so that the waits block as they do for a user. Records
// the time every period starts (its alarm timer is started) and the end of the last one,
// then ends the program with Exit. Prints the distribution of the period lengths, the
// run's length against its nominal one and the CPU time of the run; FILE receives every
// length in microseconds, one a line. The periods count from their own times and those
// between two showings of the windows are made one after another, so most are short and
// one in a frame long; the run keeps its pace. Fails when the run's length is more than
// 0.3 % away from its nominal one. With --record the run is recorded
// from its start (Record, as from the menu) into ANIMATION (.gif or .mp4), and the
// recording's size and the encoder thread's CPU time are printed too.
#include "app/simulation/simulation.h"
#include "boltzmann/simulation.h"
#include "entropy/simulation.h"
#include "app/simulation/random_source.h"
#include "app/recording.h"
#include "app/run_loop.h"
#include "boltzmann/boltzmann.h"
#include "entropy/entropy.h"
#include "platform/cp_alarm_timer.h"
#include "platform/cp_application.h"
#include "platform/cp_frame.h"
#include "platform/cp_input.h"
#include "platform/cp_menu.h"
#include "platform/cp_post.h"
#include "platform/cp_window.h"
#include "platform/mp4_module.h"
#include "resources/menu_ids.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = cpclock::Clock;

bool entropy = true;
int requestedSpeed = 100;
const char* recordPath = nullptr;
std::vector<Clock::time_point> starts;
Clock::time_point lastEnd;
double cpuAtFirstPeriod = 0, cpuAtLastEnd = 0;
int periodMs = 0;

CPMenu* simulationMenu() { return entropy ? run().menuP : run().menuP; }

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The start of the last period: t is that of the period before, as the timer starts first.
bool lastPeriodStarts() { return entropy ? run().t == maxTimeE() - kelvoStepNum() : run().t == maxTimeB(); }

void endOfLastPeriod()
{
    lastEnd = std::max(Clock::now(), starts.back() + std::chrono::milliseconds(periodMs));
    cpuAtLastEnd = cpuSeconds();
    simulationMenu()->choose(idExit);
}

// Motion with the requested speed, then Start/Resume.
void setSpeedAndStart()
{
    if (!run().pF || run().pF->menu() != simulationMenu()) {
        cppost::runLater(1, setSpeedAndStart);
        return;
    }
    CPModalDialog::setShowHookForTests([](CPModalDialog& d) {
        auto& input = static_cast<CPInput<int>&>(d);
        input.pressKey(CPInput<int>::Key::SelectAll);
        input.typeText(std::to_string(requestedSpeed));
        input.pressButton(1);
    });
    simulationMenu()->choose(idMotion);
    CPModalDialog::setShowHookForTests(nullptr);
    if (run().speed != requestedSpeed) {
        std::fprintf(stderr, "period-timing: Motion left the speed at %d\n", run().speed);
        std::exit(2);
    }
    // The same run on an idle and on a busy machine.
    seedRandom(1);
    if (recordPath) {
        if (const Status started = startRecording(recordPath); !started) {
            std::fprintf(stderr, "period-timing: %s\n", started.error().c_str());
            std::exit(2);
        }
    }
    simulationMenu()->choose(idStart);
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "entropy") != 0 && std::strcmp(argv[1], "boltzmann") != 0)) {
        std::fprintf(stderr, "usage: period-timing entropy|boltzmann SPEED [FILE]\n");
        return 2;
    }
    entropy = std::strcmp(argv[1], "entropy") == 0;
    requestedSpeed = std::atoi(argv[2]);
    if (requestedSpeed < 1 || requestedSpeed > 100) {
        std::fprintf(stderr, "period-timing: SPEED is 1..100\n");
        return 2;
    }
    const char* file = nullptr;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--record") == 0 && i + 1 < argc)
            recordPath = argv[++i];
        else
            file = argv[i];
    }

    useModulesFrom(MODULE_DIR);
    int qtArgc = 1;
    CPApplication application(qtArgc, argv);
    // The layout of a 1024 x 768 screen, whatever the display.
    CPWindow::setScreenSize(1024, 768);

    CPAlarmTimer::setStartObserverForTests([](Clock::time_point now, int milliseconds) {
        periodMs = milliseconds;
        if (starts.empty()) cpuAtFirstPeriod = cpuSeconds();
        starts.push_back(now);
        if (lastPeriodStarts()) cppost::runLater(milliseconds, endOfLastPeriod);
    });
    cppost::runLater(0, [] {
        run().sMenuP->choose(entropy ? idSelKelvo : idSelBoltz);
        cppost::runLater(0, setSpeedAndStart);
    });
    const double cpuBefore = cpuSeconds();
    gmain();
    const double cpu = cpuSeconds() - cpuBefore;
    CPAlarmTimer::setStartObserverForTests(nullptr);

    if (starts.empty() || lastEnd == Clock::time_point{}) {
        std::fprintf(stderr, "period-timing: the run did not reach its end\n");
        return 1;
    }
    std::vector<double> lengths;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) lengths.push_back(ms(starts[i + 1] - starts[i]));
    lengths.push_back(ms(lastEnd - starts.back()));
    if (file) {
        std::ofstream out(file);
        for (double l : lengths) out << std::lround(l * 1000.0) << '\n';
    }
    std::vector<double> sorted = lengths;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(std::ceil(q * sorted.size())) - 1)];
    };
    const long shorter = std::count_if(lengths.begin(), lengths.end(), [](double l) { return l < periodMs; });
    const double total = ms(lastEnd - starts.front()) / 1000.0;
    const double nominal = lengths.size() * periodMs / 1000.0;
    const double off = 100.0 * (total - nominal) / nominal;
    std::printf("%s at speed %d: %zu periods of %d ms; min %.3f, median %.3f, p99 %.3f, max %.3f ms; "
                "total %.3f s (nominal %.2f s, %+.3f %%); CPU %.2f s, %.2f %% of a core over the periods; "
                "shorter than %d ms: %ld\n",
                entropy ? "entropy" : "boltzmann", requestedSpeed, lengths.size(), periodMs, sorted.front(),
                at(0.5), at(0.99), sorted.back(), total, nominal, off, cpu,
                100.0 * (cpuAtLastEnd - cpuAtFirstPeriod) / total, periodMs, shorter);
    if (recordPath) {
        const RecordingStats& r = lastRecordingStats();
        std::printf("recording %s: %ld pictures over %.2f s of run time, %zu bytes; encoder CPU %.2f s; "
                    "at most %zu pictures waiting\n",
                    recordPath, r.frames, r.runTimeMs / 1000.0, r.bytes, r.encoderCpuSeconds, r.mostQueued);
    }
    return std::abs(off) <= 0.3 ? 0 : 1;
}
