// The heap kept by modal dialogs: the entropy simulation is chosen, then About and
// Motion are each shown and closed COUNT times from the menu, as a user would, and the
// heap in use is printed after a warm-up and after every 100 showings of each.
//
//   dialog-memory [COUNT]      COUNT defaults to 300
//
// Runs on any display Qt finds (scripts/dialog-memory.sh runs it under Xvfb and
// offscreen). The figures go to standard output; nothing is asserted.
#include "app/simulation/simulation.h"
#include "boltzmann/simulation.h"
#include "entropy/simulation.h"
#include "app/run_loop.h"
#include "platform/cp_application.h"
#include "platform/cp_menu.h"
#include "platform/cp_modal_dialog.h"
#include "platform/cp_post.h"
#include "platform/cp_window.h"
#include "resources/menu_ids.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

int count = 300;
constexpr int warmUp = 20;
constexpr int pressAfterMs = 15;

long heapBytes()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

long rssBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void showBoth(int times)
{
    for (int i = 0; i < times; ++i) {
        run().menuP->choose(idAbout);
        run().menuP->choose(idMotion);
    }
}

void measure()
{
    showBoth(warmUp);
    const long heap0 = heapBytes(), rss0 = rssBytes();
    std::printf("after %3d of each: heap %9ld bytes, resident %6.1f MB\n", warmUp, heap0, rss0 / 1e6);
    for (int done = 0; done < count;) {
        const int step = std::min(100, count - done);
        showBoth(step);
        done += step;
        const long heap = heapBytes();
        std::printf("after %3d more:    heap %9ld bytes (%+ld, %+.0f per showing), resident %6.1f MB\n", done, heap,
                    heap - heap0, double(heap - heap0) / (2.0 * done), rssBytes() / 1e6);
    }
    std::fflush(stdout);
    // For a heap profiler: what is still held now, before the teardown frees it.
    if (std::getenv("DIALOG_MEMORY_STOP")) std::_Exit(0);
    run().menuP->choose(idExit);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1) count = std::atoi(argv[1]);
    int qtArgc = 1;
    CPApplication application(qtArgc, argv);
    CPWindow::setScreenSize(1024, 768);
    // OK for every dialog once it is on the screen and painted: About closes, Motion
    // takes the speed it shows.
    CPModalDialog::setShowHookForTests([](CPModalDialog& d) { cppost::runLater(pressAfterMs, [&d] { d.pressButton(1); }); });
    cppost::runLater(0, [] {
        run().sMenuP->choose(idSelKelvo);
        cppost::runLater(0, measure);
    });
    gmain();
    return 0;
}
