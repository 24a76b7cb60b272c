#pragma once

// What the user chooses for a simulation: its sizes, its views and its options. Each
// simulation derives its own in its folder. The run keeps one for every simulation,
// made from the simulation's defaults when first asked for, so that the command line's
// start values wait there for the simulation chosen later from the Select menu.
struct SimulationSettings {
    SimulationSettings() = default;
    SimulationSettings(const SimulationSettings&) = default;
    SimulationSettings& operator=(const SimulationSettings&) = default;
    virtual ~SimulationSettings() = default;
};
