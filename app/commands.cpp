#include "app/commands.h"

#include "app/about.h"
#include "app/guide.h"
#include "app/globals.h"
#include "app/recording.h"
#include "app/run_data.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/ensemble.h"
#include "entropy/ensemble.h"
#include "boltzmann/graphs.h"
#include "entropy/entropy.h"
#include "entropy/graph.h"
#include "entropy/system_view.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_modal_dialog.h"
#include "platform/cp_window.h"
#include "platform/resource.h"
#include "resources/menu_ids.h"

namespace {

// Start/Resume, Stop and Reset follow the run state.
void setSimulateItems(CPMenuItemState startItem, CPMenuItemState stopItem, CPMenuItemState resetItem)
{
    for (CPMenu* m : {eMenuP, bMenuP}) {
        if (!m) continue;
        m->setMenuItemState(idStart, startItem);
        m->setMenuItemState(idStop, stopItem);
        m->setMenuItemState(idReset, resetItem);
    }
}

// The options that change the pictures are grayed while a run goes on: No color and
// Ensemble, and in the Boltzmann menu also Select exitation and Show energy levels.
void setOptionItems(CPMenuItemState options)
{
    if (eMenuP) {
        eMenuP->setMenuItemState(idNoColor, options);
        eMenuP->setMenuItemState(idEnsemble, options);
    }
    if (bMenuP) {
        bMenuP->setMenuItemState(idEnsemble, options);
        eMenuP->setMenuItemState(idSizes, options);
    }
    if (bMenuP) {
        bMenuP->setMenuItemState(idSizes, options);
        bMenuP->setMenuItemState(idNoColor, options);
        bMenuP->setMenuItemState(idSelect, options);
        bMenuP->setMenuItemState(idLevel, options);
    }
}

CPMenuItemState checkState(bool on) { return on ? CPItemChecked : CPItemUnchecked; }

}  // namespace

void selKelvo()
{
    // Only the first simulation chosen runs.
    if (!boltzSim) kelvoSim = true;
}

void selBoltz()
{
    if (!kelvoSim) boltzSim = true;
}

void start()
{
    setSimulateItems(CPItemGrayed, CPItemEnabled, CPItemGrayed);
    setOptionItems(CPItemGrayed);
    state = running;
}

void stop()
{
    setSimulateItems(CPItemEnabled, CPItemGrayed, CPItemEnabled);
    setOptionItems(CPItemGrayed);
    state = stopped;
}

void endRun()
{
    // The options stay grayed, as the run left them.
    setSimulateItems(CPItemGrayed, CPItemGrayed, CPItemEnabled);
    offerRecording(false);
    state = closed;
}

void reset()
{
    setSimulateItems(CPItemEnabled, CPItemGrayed, CPItemGrayed);
    setOptionItems(CPItemEnabled);
    endRecording();
    offerRecording(true);
    clearRunData();
    // The copies first: the displays of the reset show all runs.
    if (kelvoSim) {
        resetEnsembleKelvo();
        initKelvo();
    } else {
        resetEnsembleBoltz();
        initBoltz();
    }
    state = resetted;
}

void doExit() { state = aborting; }

void demon()
{
    putDemon = !putDemon;
    eMenuP->setMenuItemState(idDemon, checkState(putDemon));
}

void equil()
{
    equilNum = (equilNum == -1) ? equilSplit() : -1;
    eMenuP->setMenuItemState(idEquil, checkState(equilNum != -1));
}

void nocol()
{
    noColor = !noColor;
    eMenuP->setMenuItemState(idNoColor, checkState(noColor));
    bMenuP->setMenuItemState(idNoColor, checkState(noColor));
    if (kelvoSim) drawBarsKelvo();
    reset();
}

void level()
{
    showLevel = !showLevel;
    bMenuP->setMenuItemState(idLevel, checkState(showLevel));
    drawSystemBoltz();
}

void timeView()
{
    splitView = false;
    setViewItems();
    if (kelvoSim) redrawGraphKelvo();
}

void splitDistribution()
{
    splitView = true;
    setViewItems();
    if (kelvoSim) redrawGraphKelvo();
}

void theoryCurve()
{
    showTheory = !showTheory;
    setViewItems();
    if (boltzSim) redrawGraphicsBoltz();
}

void logScaleView()
{
    logScale = !logScale;
    setViewItems();
    if (boltzSim) redrawGraphicsBoltz();
}

void setViewItems()
{
    if (eMenuP) {
        eMenuP->setMenuItemState(idTimeView, checkState(!splitView));
        eMenuP->setMenuItemState(idSplitView, checkState(splitView));
    }
    if (bMenuP) {
        bMenuP->setMenuItemState(idTheory, checkState(showTheory));
        bMenuP->setMenuItemState(idLogScale, checkState(logScale));
    }
}

void about()
{
    CPModalDialog box("ABOUT_DIALOG");
    box.setControlText(aboutDescriptionId, aboutDescriptionText());
    box.setControlText(aboutVersionId, aboutVersionText());
    box.showModal(pG);
}

void registerSetupCommands()
{
    sMenuP->registerMenuItem(idSelKelvo, selKelvo, true);
    sMenuP->registerMenuItem(idSelBoltz, selBoltz, true);
    // The selection menu has no such items; the bindings wait unused.
    sMenuP->registerMenuItem(idExit, doExit, true);
    sMenuP->registerMenuItem(idAbout, about, true);
    sMenuP->registerMenuItem(idGuide, guide, true);
}

void useKelvoMenu()
{
    eMenuP->registerMenuItem(idStop, stop, false);
    eMenuP->registerMenuItem(idStart, start, false);
    eMenuP->registerMenuItem(idReset, reset, false);
    eMenuP->registerMenuItem(idExit, doExit, false);
    eMenuP->registerMenuItem(idDemon, demon, false);
    eMenuP->registerMenuItem(idMotion, motion, false);
    eMenuP->registerMenuItem(idEquil, equil, false);
    eMenuP->registerMenuItem(idEnsemble, ensemble, false);
    eMenuP->registerMenuItem(idNoColor, nocol, false);
    eMenuP->registerMenuItem(idAbout, about, false);
    eMenuP->registerMenuItem(idGuide, guide, false);
    eMenuP->registerMenuItem(idSaveData, saveData, false);
    eMenuP->registerMenuItem(idRecord, record, false);
    eMenuP->registerMenuItem(idSizes, chooseSizes, false);
    eMenuP->registerMenuItem(idTimeView, timeView, false);
    eMenuP->registerMenuItem(idSplitView, splitDistribution, false);
    setViewItems();
    pF->setMenu(*eMenuP);
}

void useBoltzMenu()
{
    bMenuP->registerMenuItem(idStop, stop, false);
    bMenuP->registerMenuItem(idStart, start, false);
    bMenuP->registerMenuItem(idReset, reset, false);
    bMenuP->registerMenuItem(idExit, doExit, false);
    bMenuP->registerMenuItem(idSelect, select, false);
    bMenuP->registerMenuItem(idLevel, level, false);
    bMenuP->registerMenuItem(idMotion, motion, false);
    bMenuP->registerMenuItem(idEnsemble, ensemble, false);
    bMenuP->registerMenuItem(idNoColor, nocol, false);
    bMenuP->registerMenuItem(idAbout, about, false);
    bMenuP->registerMenuItem(idGuide, guide, false);
    bMenuP->registerMenuItem(idSaveData, saveData, false);
    bMenuP->registerMenuItem(idRecord, record, false);
    bMenuP->registerMenuItem(idSizes, chooseSizes, false);
    bMenuP->registerMenuItem(idTheory, theoryCurve, false);
    bMenuP->registerMenuItem(idLogScale, logScaleView, false);
    setViewItems();
    pF->setMenu(*bMenuP);
}
