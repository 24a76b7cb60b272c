#pragma once

#include "boltzmann/sizes.h"

#include "app/simulation/run.h"
#include "app/simulation/settings.h"
#include "app/simulation/simulation_options.h"

#include <cstdint>
#include <string>

// What the user chooses for the Boltzmann simulation.
struct BoltzmannSettings : SimulationSettings {
    BoltzmannSizes sizes;
    std::int16_t startNum = defaultStartNum;  // the particles in level 1 at a reset
    bool showLevel = false;
    bool showTheory = false;  // the graph shows the predicted occupation
    bool logScale = false;    // the count axis is logarithmic
};

const Simulation& boltzmannSimulation();
// The Boltzmann simulation's settings in the run.
inline BoltzmannSettings& boltzmannSettings(const Run& r)
{
    return r.settingsOf<BoltzmannSettings>(boltzmannSimulation());
}
inline BoltzmannSettings& boltzmannSettings() { return boltzmannSettings(run()); }

// The command line, options.cpp.
void readBoltzmannOptions(SimulationSettings& settings, const OptionValues& values);
std::string boltzmannHelp();
