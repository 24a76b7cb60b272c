#pragma once

#include "app/simulation/layout.h"
#include "app/simulation/palette.h"
#include "app/simulation/settings.h"
#include "app/simulation/simulation_state.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CPFrame;
class CPWindow;
class CPMenu;
struct Simulation;

// Run state; the enumerators keep their order.
enum RunState { aborting, running, stopped, closed, resetted };

// What Motion accepts, and the command line with it.
constexpr std::int16_t minSpeed = 1, maxSpeed = 100;
constexpr std::int16_t defaultSpeed = 100;
// The length of a period at a speed, in milliseconds.
constexpr int periodMsAt(int speed) { return 1000 / speed; }
// What a run of the program is: the simulation chosen, its time and speed, the
// simulations' settings, its windows and menus. A new process starts with these values.
struct Run {
    RunState state = resetted;
    // The simulation chosen; none in the selection phase.
    const Simulation* simulation = nullptr;
    // The chosen simulation's model and views, made at the choice; none before.
    std::unique_ptr<SimulationState> simulationState;
    std::int16_t speed = defaultSpeed;  // 1..100; a period lasts periodMs()
    std::int32_t t = 0;                 // simulated time in model steps
    bool noColor = false;
    // The time view names its curves; without colours its curves, and a fit, are dashed
    // or dotted. On from the first layout above 1024x768 up.
    bool showLegend = false;
    Palette palette = Palette::original;
    // Runs made together; 1 is the single-run program.
    std::int32_t ensembleRuns = 1;
    // The cost of one of them in a period, milliseconds, smoothed over the last periods;
    // none before a measurement.
    std::optional<double> ensembleRunCost;
    // Each simulation's settings, made from its defaults when first asked for (also
    // through a const run: they are there from the start, as it were).
    mutable std::map<const Simulation*, std::unique_ptr<SimulationSettings>> settings;
    // The step at which an export stops before its time limit (--until); none: the limit.
    std::optional<std::int32_t> until;
    Layout layout;
    // The layout made for the screen at the start; `layout` differs from it while the
    // frame's client area is laid out for another size.
    Layout screenLayout;

    CPFrame* pF = nullptr;
    CPWindow* pG = nullptr;
    CPWindow* pT = nullptr;
    CPWindow* pS = nullptr;
    CPMenu* sMenuP = nullptr;
    // One menu per simulation, in the order of registration; menuP is the chosen one's.
    std::vector<CPMenu*> simulationMenus;
    CPMenu* menuP = nullptr;

    // The colour of a role in the pictures, in the run's palette, or without colours.
    CPColor colour(ColourRole role) const { return roleColour(role, palette, noColor); }

    // The length of one period in milliseconds.
    int periodMs() const { return periodMsAt(speed); }

    // The settings of `s` in this run; a simulation reads its own through its type.
    SimulationSettings& settingsOf(const Simulation& s) const;
    template <class Settings>
    Settings& settingsOf(const Simulation& s) const
    {
        return static_cast<Settings&>(settingsOf(s));
    }
};

// The chosen simulation's state as the type it made (its choice made it).
template <class State>
State& stateOf(Run& r) { return static_cast<State&>(*r.simulationState); }
template <class State>
const State& stateOf(const Run& r) { return static_cast<const State&>(*r.simulationState); }

// The program's run, which the menu commands act on.
Run& run();

// The run's state changes, as Simulate's items make them: a simulation's own commands
// may call them (the equilibrium pause stops and starts, a new excitation resets).
void start();
void stop();
void reset();
