#include "app/commands.h"

#include "app/about.h"
#include "app/guide.h"
#include "app/recording.h"
#include "app/run_data.h"
#include "app/window_arrangement.h"
#include "app/simulation/simulation.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_modal_dialog.h"
#include "platform/cp_window.h"
#include "platform/resource.h"
#include "platform/translation.h"
#include "resources/menu_ids.h"

#include <map>
#include <string>

namespace {

// Start/Resume, Stop and Reset follow the run state.
void setSimulateItems(CPMenuItemState startItem, CPMenuItemState stopItem, CPMenuItemState resetItem)
{
    CPMenu* m = run().menuP;
    if (!m) return;
    m->setMenuItemState(idStart, startItem);
    m->setMenuItemState(idStop, stopItem);
    m->setMenuItemState(idReset, resetItem);
}

// The options that change the pictures are grayed while a run goes on: No color, the
// colour-blind-safe colours,
// Ensemble... and Sizes..., and those of the simulation's own that say so.
void setOptionItems(CPMenuItemState options)
{
    const Run& r = run();
    CPMenu* m = r.menuP;
    if (!m) return;
    for (int id : {idNoColor, idSafeColours, idEnsemble, idSizes}) m->setMenuItemState(id, options);
    for (const SimulationCommand& c : r.simulation->commands)
        if (c.grayedWhileRunning) m->setMenuItemState(c.id, options);
}

CPMenuItemState checkState(bool on) { return on ? CPItemChecked : CPItemUnchecked; }

// Every simulation's items of its menu; its own come from its table.
void registerCommonCommands(CPMenu& m)
{
    m.registerMenuItem(idStop, stop, false);
    m.registerMenuItem(idStart, start, false);
    m.registerMenuItem(idReset, resetCommand, false);
    m.registerMenuItem(idExit, doExit, false);
    m.registerMenuItem(idMotion, motion, false);
    m.registerMenuItem(idEnsemble, ensemble, false);
    m.registerMenuItem(idNoColor, nocol, false);
    m.registerMenuItem(idSafeColours, safeColours, false);
    m.registerMenuItem(idAbout, about, false);
    m.registerMenuItem(idGuide, guide, false);
    m.registerMenuItem(idSaveData, saveData, false);
    m.registerMenuItem(idRecord, record, false);
    m.registerMenuItem(idSizes, chooseSizes, false);
    m.registerMenuItem(idFullScreen, toggleFullScreen, false);
    m.registerMenuItem(idArrange, arrangeWindows, false);
}

}  // namespace

void selectSimulation(const Simulation& s)
{
    // Only the first simulation chosen runs.
    Run& r = run();
    if (r.simulation) return;
    r.simulation = &s;
    r.simulationState = s.newState();
}

CPMenu* menuOf(const Simulation& s)
{
    const Run& r = run();
    const auto& all = simulations();
    for (std::size_t i = 0; i < all.size() && i < r.simulationMenus.size(); ++i)
        if (all[i] == &s) return r.simulationMenus[i];
    return nullptr;
}

void setUpSimulation()
{
    Run& r = run();
    const Simulation& s = *r.simulation;
    r.menuP = menuOf(s);
    CPMenu& m = *r.menuP;
    registerCommonCommands(m);
    for (const SimulationCommand& c : s.commands) {
        void (*command)(Run&) = c.command;
        m.registerMenuItem(
            c.id,
            [command] {
                command(run());
                showCheckMarks();
                // A change before anything of the run is recorded starts the recording again.
                recordingSettingsChanged();
            },
            false);
    }
    showCheckMarks();
    r.pF->setMenu(m);
    s.setUp(r);
    reset();
    r.pG->activate();
}

void start()
{
    setSimulateItems(CPItemGrayed, CPItemEnabled, CPItemGrayed);
    setOptionItems(CPItemGrayed);
    run().state = running;
}

void stop()
{
    setSimulateItems(CPItemEnabled, CPItemGrayed, CPItemEnabled);
    setOptionItems(CPItemGrayed);
    run().state = stopped;
}

void endRun()
{
    // The options stay grayed, as the run left them.
    setSimulateItems(CPItemGrayed, CPItemGrayed, CPItemEnabled);
    offerRecording(false);
    run().state = closed;
}

void reset()
{
    Run& r = run();
    setSimulateItems(CPItemEnabled, CPItemGrayed, CPItemGrayed);
    setOptionItems(CPItemEnabled);
    offerRecording(true);
    clearRunData();
    r.simulation->reset(r);
    r.state = resetted;
    // The options come after a Reset: a recording goes on with them.
    recordingSettingsChanged();
}

void resetCommand()
{
    endRecording(RecordingEnd::reset);
    reset();
}

void doExit() { run().state = aborting; }

void nocol()
{
    Run& r = run();
    r.noColor = !r.noColor;
    showCheckMarks();
    if (r.simulation->colorsChanged) r.simulation->colorsChanged(r);
    reset();
}

void safeColours()
{
    Run& r = run();
    r.palette = r.palette == Palette::safe ? Palette::original : Palette::safe;
    showCheckMarks();
    if (r.simulation->colorsChanged) r.simulation->colorsChanged(r);
    reset();
}

void showCheckMarks()
{
    const Run& r = run();
    CPMenu* m = r.menuP;
    if (!m) return;
    m->setMenuItemState(idNoColor, checkState(r.noColor));
    m->setMenuItemState(idSafeColours, checkState(r.palette == Palette::safe));
    if (r.pF) m->setMenuItemState(idFullScreen, checkState(r.pF->isFullScreen()));
    for (const SimulationCommand& c : r.simulation->commands)
        if (c.checked) m->setMenuItemState(c.id, checkState(c.checked(r)));
}

void about()
{
    CPModalDialog box("ABOUT_DIALOG");
    box.setControlText(aboutDescriptionId, aboutDescriptionText());
    box.setControlText(aboutVersionId, aboutVersionText());
    box.showModal(run().pG);
}

const MenuResource& selectionMenu()
{
    // Made once per language: the Select popup of the resource takes the simulations'
    // items, in the order of their registration.
    static std::map<std::string, MenuResource> made;
    auto it = made.find(currentLanguage());
    if (it == made.end()) {
        MenuResource menu = *findMenuResource("SETUP_MENU");
        for (const Simulation* s : simulations()) menu.popups.front().items.push_back({tr(s->selectItem), s->selectId});
        it = made.emplace(currentLanguage(), std::move(menu)).first;
    }
    return it->second;
}

void registerSetupCommands()
{
    CPMenu& m = *run().sMenuP;
    for (const Simulation* s : simulations()) m.registerMenuItem(s->selectId, [s] { selectSimulation(*s); }, true);
    // The selection menu has no such items; the bindings wait unused.
    m.registerMenuItem(idExit, doExit, true);
    m.registerMenuItem(idAbout, about, true);
    m.registerMenuItem(idGuide, guide, true);
}
