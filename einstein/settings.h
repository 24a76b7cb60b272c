#pragma once

#include "einstein/graph.h"
#include "einstein/sizes.h"

#include "app/simulation/run.h"
#include "app/simulation/settings.h"
#include "app/simulation/simulation_options.h"

#include <string>

// What the user chooses for the Einstein solid.
struct EinsteinSettings : SimulationSettings {
    EinsteinSizes sizes;
    bool entropyInK = false;  // entropies in units of k rather than in bits
    EinsteinView view = EinsteinView::time;  // the Graphics window's
};

const Simulation& einsteinSimulation();
// The Einstein solid's settings in the run.
inline EinsteinSettings& einsteinSettings(const Run& r) { return r.settingsOf<EinsteinSettings>(einsteinSimulation()); }
inline EinsteinSettings& einsteinSettings() { return einsteinSettings(run()); }

// The command line, options.cpp.
void readEinsteinOptions(SimulationSettings& settings, const OptionValues& values);
std::string einsteinHelp();
