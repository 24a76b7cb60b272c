#include "app/commands.h"

#include "app/ensemble.h"
#include "app/globals.h"
#include "boltzmann/values_panel.h"
#include "entropy/values_panel.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"
#include "app/sizes.h"
#include "platform/cp_frame.h"
#include "platform/cp_input.h"
#include "platform/translation.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Asks for a number in low..high and returns whether one was taken. An OK outside the range
// shows the dialog again with that number and a line above the prompt that tells the
// range; Cancel, Escape or closing the dialog leave at once, the global as it was.
bool askNumber(const char* title, const char* prompt, std::int16_t low, std::int16_t high,
               std::int16_t& global)
{
    std::int16_t held = global;
    std::string shown = prompt;
    for (;;) {
        CPInput<int> input(title, shown.c_str(), held);
        if (input.showModal(pF) != 1) return false;
        if (held >= low && held <= high) break;
        // A prompt that starts with an empty line gives it to the message.
        const std::string_view rest = std::string_view(prompt).starts_with('\n') ? prompt + 1 : prompt;
        shown = trArgs("%1 is not allowed: %2 to %3", {std::to_string(held), std::to_string(low), std::to_string(high)}) +
                "\n" + std::string(rest);
    }
    global = held;
    return true;
}

std::string rangeText(int low, int high) { return "(" + std::to_string(low) + ".." + std::to_string(high) + ")"; }

// The sizes of the entropy simulation, one after the other: a Cancel keeps them all.
bool askKelvoSizes(Sizes& s)
{
    const char* title = tr("Select sizes");
    const std::string cells = rangeText(minCells, maxCells);
    if (!askNumber(title, (tr("Number of cells\nof system 1\n") + cells).c_str(), minCells, maxCells, s.cells1))
        return false;
    if (!askNumber(title, (tr("Number of cells\nof system 2\n") + cells).c_str(), minCells, maxCells, s.cells2))
        return false;
    // All quanta start in system 1, one to a cell.
    s.quanta = std::min(s.quanta, s.cells1);
    return askNumber(title, (tr("Number of quanta\n") + rangeText(minQuanta, s.cells1)).c_str(), minQuanta, s.cells1,
                     s.quanta);
}

bool askBoltzSizes(Sizes& s)
{
    return askNumber(tr("Select sizes"), (tr("Number of particles\n") + rangeText(minParticles, maxParticles)).c_str(),
                     minParticles, maxParticles, s.particles);
}

}  // namespace

void motion()
{
    askNumber(tr("Select delayed motion"), tr("\nRelative speed (1..100)"), minSpeed, maxSpeed, speed);
}

void select()
{
    const int particles = sizes.particles;
    const std::string prompt =
        tr("Number of particles\nin 1st exited state\n") + rangeText(minExcitation(particles), maxExcitation(particles));
    askNumber(tr("Select initital condition"), prompt.c_str(), static_cast<std::int16_t>(minExcitation(particles)),
              static_cast<std::int16_t>(maxExcitation(particles)), startNum);
    reset();
}

void chooseSizes()
{
    Sizes chosen = sizes;
    const bool taken = kelvoSim ? askKelvoSizes(chosen) : askBoltzSizes(chosen);
    if (!taken || chosen == sizes) return;
    sizes = chosen;
    startNum = clampedExcitation(startNum, sizes.particles);
    reset();
}

void ensemble()
{
    const std::int16_t before = ensembleRuns;
    // Once periods have been measured, the dialog says how many runs keep to the speed
    // on this machine, where that is fewer than the largest ensemble.
    std::string prompt = tr("Number of runs\nmade at once\n(1..10000)");
    if (const auto kept = runsKeptAtSpeed())
        prompt = trArgs("Number of runs (1..10000)\nmade at once; speed %1\nkeeps pace with about %2",
                        {std::to_string(speed), std::to_string(*kept)});
    askNumber(tr("Select ensemble"), prompt.c_str(), minRuns, maxRuns, ensembleRuns);
    // The panel's labels differ with one run and with many.
    if (ensembleOn() != (before > 1)) {
        pT->canvas().clear(CPColor::toRGB(cpcolor::white));
        if (kelvoSim)
            fitPanelTextKelvo();
        else
            fitPanelTextBoltz();
    }
    reset();
}
