#include "app/program.h"

#include "app/ensemble.h"
#include "app/globals.h"
#include "app/layout.h"
#include "boltzmann/ensemble.h"
#include "entropy/ensemble.h"
#include "app/recording.h"
#include "app/run_data.h"
#include "app/sizes.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_window.h"

namespace {

template <class T>
void deleteAndClear(T*& p)
{
    delete p;
    p = nullptr;
}

}  // namespace

void resetGlobals()
{
    state = resetted;
    kelvoSim = false;
    boltzSim = false;
    speed = 100;
    t = 0;
    equilNum = -1;
    atEquil = 0;
    startNum = 40;
    putDemon = false;
    noColor = false;
    showLevel = false;
    ensembleRuns = 1;
    dropEnsembleKelvo();
    forgetPeriodCosts();
    dropEnsembleBoltz();
    splitView = false;
    showTheory = false;
    logScale = false;
    sizes = Sizes{};
}

void buildProgram()
{
    computeGeometry();
    bMenuP = new CPMenu("BOLTZ_MENU");
    sMenuP = new CPMenu("SETUP_MENU");
    eMenuP = new CPMenu("KELVO_MENU");
    setup();
}

void teardownProgram()
{
    // A recording ends with the program, its file written.
    endRecording();
    clearRunData();
    deleteAndClear(pS);
    deleteAndClear(pT);
    deleteAndClear(pG);
    deleteAndClear(pF);
    deleteAndClear(sMenuP);
    deleteAndClear(bMenuP);
    deleteAndClear(eMenuP);
}
