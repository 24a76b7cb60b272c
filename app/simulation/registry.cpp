/*
 * Finds simulations by exact name and creates a run's settings on first request.
 */
#include "app/simulation/simulation.h"

const Simulation* findSimulation(const std::string& name)
{
    for (const Simulation* s : simulations())
        if (name == s->name) return s;
    return nullptr;
}

SimulationSettings& Run::settingsOf(const Simulation& s) const
{
    // A new key gets a null pointer, which marks settings not yet made.
    std::unique_ptr<SimulationSettings>& own = settings[&s];
    if (!own) own = s.defaultSettings();
    return *own;
}
