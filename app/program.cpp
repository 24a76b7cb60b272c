/*
 * Holds the one Run and builds and deletes the menus and windows it points to. The geometry is
 * computed before setup(), and teardown ends a recording first, because that still uses the frame,
 * the menu and the Graphics window.
 */
#include "app/program.h"

#include "app/commands.h"
#include "app/layout.h"
#include "app/recording.h"
#include "app/run_data.h"
#include "app/simulation/ensemble.h"
#include "app/simulation/simulation.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_window.h"

namespace {

template <class T>
void deleteAndClear(T*& p)
{
    // Deleting null does nothing, and clearing p lets a second teardown pass over it.
    delete p;
    p = nullptr;
}

}  // namespace

Run& run()
{
    static Run theRun;
    return theRun;
}

void resetRun()
{
    run() = Run{};
}

void buildProgram()
{
    Run& r = run();
    computeGeometry(r.layout, CPWindow::screenWidth(), CPWindow::screenHeight());
    r.sMenuP = new CPMenu(selectionMenu());
    for (const Simulation* s : simulations()) r.simulationMenus.push_back(new CPMenu(s->menuResource));
    setup();
}

void teardownProgram(Teardown how)
{
    Run& r = run();
    // A recording ends with the program, its file written.
    endRecording(RecordingEnd::exit);
    clearRunData();
    if (how == Teardown::whole) {
        deleteAndClear(r.pS);
        deleteAndClear(r.pT);
        deleteAndClear(r.pG);
    }
    deleteAndClear(r.pF);
    deleteAndClear(r.sMenuP);
    // Last built, first deleted.
    for (auto m = r.simulationMenus.rbegin(); m != r.simulationMenus.rend(); ++m) delete *m;
    r.simulationMenus.clear();
    r.menuP = nullptr;
}
