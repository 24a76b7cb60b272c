#include "app/start_options.h"

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/globals.h"
#include "app/options.h"
#include "platform/cp_menu.h"
#include "resources/menu_ids.h"

bool applyStartOptions()
{
    const ProgramOptions& o = programOptions;
    if (o.speed) speed = *o.speed;
    if (o.excitation) startNum = *o.excitation;
    if (o.runs) ensembleRuns = *o.runs;
    // The commands toggle; an option only switches on.
    if (o.demon && !putDemon) demon();
    if (o.stopAtEquilibrium && equilNum == -1) equil();
    // Their commands redraw and reset; the simulation's set-up does both afterwards.
    if (o.noColor) {
        noColor = true;
        eMenuP->setMenuItemState(idNoColor, CPItemChecked);
        bMenuP->setMenuItemState(idNoColor, CPItemChecked);
    }
    if (o.showLevels) {
        showLevel = true;
        bMenuP->setMenuItemState(idLevel, CPItemChecked);
    }

    switch (o.simulation) {
    case StartSimulation::entropy:
        selKelvo();
        return true;
    case StartSimulation::boltzmann:
        selBoltz();
        return true;
    case StartSimulation::none:
        break;
    }
    return false;
}
