#include "app/start_options.h"

#include "app/commands.h"
#include "app/options.h"
#include "app/simulation/random_source.h"
#include "app/simulation/simulation.h"

bool applyStartOptions()
{
    Run& r = run();
    const ProgramOptions& o = programOptions;
    if (o.speed) r.speed = *o.speed;
    if (o.runs) r.ensembleRuns = *o.runs;
    // Run I of an ensemble alone draws from the ensemble's stream I.
    if (o.stream) seedRandomStream(*o.stream);
    r.until = o.until;
    Sizes chosen = r.sizes;
    if (o.cells1) chosen.cells1 = *o.cells1;
    if (o.cells2) chosen.cells2 = *o.cells2;
    if (o.quanta) chosen.quanta = *o.quanta;
    if (o.particles) chosen.particles = *o.particles;
    if (o.oscillatorsA) chosen.oscillatorsA = *o.oscillatorsA;
    if (o.oscillatorsB) chosen.oscillatorsB = *o.oscillatorsB;
    if (o.einsteinQuanta) chosen.einsteinQuanta = *o.einsteinQuanta;
    if (o.steps) chosen.steps = o.steps;
    if (o.meanStart) chosen.meanStart = o.meanStart;
    // Quanta not given fill system 1 as far as it reaches; an excitation not given
    // keeps within the particles' range.
    r.sizes = clampedSizes(chosen);
    r.startNum = clampedExcitation(o.excitation.value_or(r.startNum), r.sizes.particles);
    r.splitView = o.splitView;
    r.showTheory = o.theory;
    r.logScale = o.logScale;
    // An option only switches on; the menu's check marks follow at the set-up.
    if (o.demon) r.putDemon = true;
    // The reset puts the pause at the equilibrium split of the sizes it takes.
    if (o.stopAtEquilibrium) r.equilNum = 0;
    if (o.noColor) r.noColor = true;
    if (o.safePalette) r.palette = Palette::safe;
    if (o.showLevels) r.showLevel = true;
    if (o.legend) r.showLegend = true;

    if (const Simulation* s = findSimulation(o.simulation)) {
        selectSimulation(*s);
        return true;
    }
    return false;
}
