#include "app/commands.h"

#include "app/ensemble.h"
#include "app/globals.h"
#include "boltzmann/values_panel.h"
#include "entropy/values_panel.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"
#include "platform/cp_frame.h"
#include "platform/cp_input.h"

#include <cstdint>

namespace {

// Shows the dialog until the value held is within low..high; the value is taken only
// when the last showing was closed with OK. An out-of-range OK shows the dialog again
// with that number, and Cancel then shows it again too.
void askNumber(const char* title, const char* prompt, std::int16_t low, std::int16_t high,
               std::int16_t& global)
{
    std::int16_t held = global;
    int result;
    do {
        CPInput<int> input(title, prompt, held);
        result = input.showModal(pF);
    } while (held < low || held > high);
    if (result == 1) global = held;
}

}  // namespace

void motion()
{
    askNumber("Select delayed motion", "\nRelative speed (1..100)", minSpeed, maxSpeed, speed);
}

void select()
{
    askNumber("Select initital condition", "Number of particles\nin 1st exited state\n(20..80)", minStartNum,
              maxStartNum, startNum);
    reset();
}

void ensemble()
{
    const std::int16_t before = ensembleRuns;
    askNumber("Select ensemble", "Number of runs\nmade at once\n(1..10000)", minRuns, maxRuns, ensembleRuns);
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
