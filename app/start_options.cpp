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
    // Each simulation takes its own options (the parser has checked them), with
    // --simulation only the one chosen.
    for (const Simulation* s : simulations())
        if (o.simulation.empty() || o.simulation == s->name) s->readOptions(r.settingsOf(*s), optionValuesFor(o, *s));
    if (o.noColor) r.noColor = true;
    if (o.safePalette) r.palette = Palette::safe;
    if (o.legend) r.showLegend = true;

    if (const Simulation* s = findSimulation(o.simulation)) {
        selectSimulation(*s);
        return true;
    }
    return false;
}
