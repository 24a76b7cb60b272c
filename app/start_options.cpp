#include "app/start_options.h"

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/globals.h"
#include "app/options.h"
#include "app/random_source.h"
#include "app/sizes.h"
#include "platform/cp_menu.h"
#include "resources/menu_ids.h"

bool applyStartOptions()
{
    const ProgramOptions& o = programOptions;
    if (o.speed) speed = *o.speed;
    if (o.runs) ensembleRuns = *o.runs;
    // Run I of an ensemble alone draws from the ensemble's stream I.
    if (o.stream) seedRandomStream(*o.stream);
    Sizes chosen = sizes;
    if (o.cells1) chosen.cells1 = *o.cells1;
    if (o.cells2) chosen.cells2 = *o.cells2;
    if (o.quanta) chosen.quanta = *o.quanta;
    if (o.particles) chosen.particles = *o.particles;
    // Quanta not given fill system 1 as far as it reaches; an excitation not given
    // keeps within the particles' range.
    sizes = clampedSizes(chosen);
    startNum = clampedExcitation(o.excitation.value_or(startNum), sizes.particles);
    splitView = o.splitView;
    showTheory = o.theory;
    logScale = o.logScale;
    setViewItems();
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
