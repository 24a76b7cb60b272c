#include "app/commands.h"

#include "app/globals.h"
#include "boltzmann/boltzmann.h"
#include "entropy/entropy.h"
#include "platform/cp_menu.h"
#include "platform/cp_modal_dialog.h"
#include "platform/cp_window.h"

namespace {

// Item ids of the simulation menus.
enum : int {
    idExit = 101,
    idNoColor = 102,
    idStop = 103,
    idDemon = 104,  // entropy menu
    idLevel = 104,  // Boltzmann menu
    idMotion = 105,
    idStart = 106,
    idReset = 108,
    idAbout = 109,
    idEquil = 110,  // entropy menu
    idSelKelvo = 110,  // selection menu
    idSelBoltz = 111,
    idSelect = 112,
};

// The items that follow the run state: Start/Resume, Stop, Reset, No color, and in the
// Boltzmann menu also Select exitation and Show energy levels.
struct RunStateItems {
    int start, stop, reset, options;
};

void setRunStateItems(const RunStateItems& s)
{
    if (eMenuP) {
        eMenuP->setMenuItemState(idStart, s.start);
        eMenuP->setMenuItemState(idStop, s.stop);
        eMenuP->setMenuItemState(idReset, s.reset);
        eMenuP->setMenuItemState(idNoColor, s.options);
    }
    if (bMenuP) {
        bMenuP->setMenuItemState(idStart, s.start);
        bMenuP->setMenuItemState(idStop, s.stop);
        bMenuP->setMenuItemState(idReset, s.reset);
        bMenuP->setMenuItemState(idNoColor, s.options);
        bMenuP->setMenuItemState(idSelect, s.options);
        bMenuP->setMenuItemState(idLevel, s.options);
    }
}

int checkState(bool on) { return on ? CPItemChecked : CPItemUnchecked; }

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
    setRunStateItems({CPItemGrayed, CPItemEnabled, CPItemGrayed, CPItemGrayed});
    state = running;
}

void stop()
{
    setRunStateItems({CPItemEnabled, CPItemGrayed, CPItemEnabled, CPItemGrayed});
    state = stopped;
}

void reset()
{
    setRunStateItems({CPItemEnabled, CPItemGrayed, CPItemGrayed, CPItemEnabled});
    if (kelvoSim)
        initKelvo();
    else
        initBoltz();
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
    equilNum = (equilNum == -1) ? 15 : -1;
    eMenuP->setMenuItemState(idEquil, checkState(equilNum == 15));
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

void about()
{
    CPModalDialog box("ABOUT_DIALOG");
    box.showModal(pG);
}

void registerSetupCommands()
{
    sMenuP->registerMenuItem(idSelKelvo, selKelvo, true);
    sMenuP->registerMenuItem(idSelBoltz, selBoltz, true);
    // The selection menu has no such items; the bindings wait unused.
    sMenuP->registerMenuItem(idExit, doExit, true);
    sMenuP->registerMenuItem(idAbout, about, true);
}

void registerKelvoCommands()
{
    eMenuP->registerMenuItem(idStop, stop, false);
    eMenuP->registerMenuItem(idStart, start, false);
    eMenuP->registerMenuItem(idReset, reset, false);
    eMenuP->registerMenuItem(idExit, doExit, false);
    eMenuP->registerMenuItem(idDemon, demon, false);
    eMenuP->registerMenuItem(idMotion, motion, false);
    eMenuP->registerMenuItem(idEquil, equil, false);
    eMenuP->registerMenuItem(idNoColor, nocol, false);
    eMenuP->registerMenuItem(idAbout, about, false);
}

void registerBoltzCommands()
{
    bMenuP->registerMenuItem(idStop, stop, false);
    bMenuP->registerMenuItem(idStart, start, false);
    bMenuP->registerMenuItem(idReset, reset, false);
    bMenuP->registerMenuItem(idExit, doExit, false);
    bMenuP->registerMenuItem(idSelect, select, false);
    bMenuP->registerMenuItem(idLevel, level, false);
    bMenuP->registerMenuItem(idMotion, motion, false);
    bMenuP->registerMenuItem(idNoColor, nocol, false);
    bMenuP->registerMenuItem(idAbout, about, false);
}
