#include "app/commands.h"

#include "app/simulation/ask_number.h"
#include "app/simulation/ensemble.h"
#include "app/simulation/simulation.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"
#include "platform/translation.h"

#include <algorithm>
#include <string>

void motion()
{
    askNumber(tr("Select delayed motion"), tr("\nRelative speed (1..100)"), minSpeed, maxSpeed, run().speed);
}

void chooseSizes()
{
    Run& r = run();
    if (r.simulation->askSizes(r)) reset();
}

void ensemble()
{
    Run& r = run();
    const std::int32_t before = r.ensembleRuns;
    // Once periods have been measured, the dialog says how many runs keep to the speed
    // on this machine, where that is fewer than the largest ensemble.
    std::string prompt = tr("Number of runs\nmade at once\n(1..10000)");
    if (const auto kept = runsKeptAtSpeed())
        prompt = trArgs("Number of runs (1..10000)\nmade at once; speed %1\nkeeps pace with about %2",
                        {std::to_string(r.speed), std::to_string(*kept)});
    // The dialog's range; more runs come only as shards from the command line.
    auto runs = static_cast<std::int16_t>(std::min<std::int32_t>(r.ensembleRuns, maxRuns));
    askNumber(tr("Select ensemble"), prompt.c_str(), minRuns, maxRuns, runs);
    r.ensembleRuns = runs;
    // The panel's labels differ with one run and with many.
    if (ensembleOn() != (before > 1)) {
        r.pT->canvas().clear(CPColor::toRGB(cpcolor::white));
        r.simulation->fitPanelText(r);
    }
    reset();
}
