/*
 * Builds the windows of the program at its start. The platform's border, caption and menu measures
 * go into the layout, and the layout gives the frame its size and the three child windows their
 * places. The layout and the windows are kept in the shared Run.
 */
#include "app/layout.h"

#include "app/commands.h"
#include "app/run_loop.h"
#include "app/simulation/run.h"
#include "app/window_arrangement.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_window.h"
#include "platform/system_metrics.h"
#include "platform/translation.h"

void setup()
{
    Run& r = run();
    registerSetupCommands();

    const int cxFrame = GetSystemMetrics(SM_CXFRAME);
    const int cyFrame = GetSystemMetrics(SM_CYFRAME);
    const int cyCaption = GetSystemMetrics(SM_CYCAPTION);
    const int cyMenu = GetSystemMetrics(SM_CYMENU);
    // A reference, so computeLayout fills r.layout itself.
    Layout& l = r.layout;
    computeLayout(l, cxFrame, cyFrame, cyCaption, cyMenu);
    // Read from the back of a hall: the legend comes with the larger layouts.
    if (l.graphScale > 1.0) r.showLegend = true;

    // The frame comes first, but its resize handler is registered only once the three child
    // windows exist.
    r.pF = new CPFrame(tr("Entropy Simulation"), *r.sMenuP, CPSize(l.fWindowWidth, l.fWindowHeight),
                       CPPosition(0, 0), false);
    r.pF->registerClose(doCloseFrame);

    r.screenLayout = l;
    const auto places = startPlaces(l, systemMeasures());
    r.pG = new CPWindow(tr("Graphics"), places[0].client, places[0].position);
    graphTextFont(r.pG->canvas(), r.layout);
    r.pG->enableClose(false);

    r.pT = new CPWindow(tr("Results"), places[1].client, places[1].position);
    panelTextFont(r.pT->canvas());
    r.pT->enableClose(false);

    r.pS = new CPWindow(tr("System"), places[2].client, places[2].position);
    r.pS->enableClose(false);
    // From now on the windows follow the frame's client area.
    r.pF->registerResize(frameResized);

    r.pG->activate();
}
