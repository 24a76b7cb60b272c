#pragma once

#include "entropy/sizes.h"

#include "app/simulation/run.h"
#include "app/simulation/settings.h"
#include "app/simulation/simulation_options.h"

#include <cstdint>
#include <string>

// What the user chooses for the entropy simulation.
struct EntropySettings : SimulationSettings {
    EntropySizes sizes;
    std::int16_t equilNum = -1;  // the split at which the run pauses; -1: never
    std::int16_t atEquil = 0;    // periods that pass before the equilibrium test again
    bool putDemon = false;
    bool splitView = false;  // the graph shows the split distribution, not the time curves
};

const Simulation& entropySimulation();
// The entropy simulation's settings in the run.
inline EntropySettings& entropySettings(const Run& r) { return r.settingsOf<EntropySettings>(entropySimulation()); }
inline EntropySettings& entropySettings() { return entropySettings(run()); }

// The command line, options.cpp.
void readEntropyOptions(SimulationSettings& settings, const OptionValues& values);
std::string entropyHelp();
