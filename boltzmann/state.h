#pragma once

#include "app/simulation/run.h"
#include "app/simulation/simulation_state.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/ensemble.h"
#include "boltzmann/graphs.h"
#include "boltzmann/values_panel.h"

// What a run of the Boltzmann simulation keeps: the run the windows show, an ensemble's
// other runs, what the Graphics window last drew and the panel's last texts.
struct BoltzState : SimulationState {
    BoltzModel model;
    BoltzEnsemble ensemble;
    BoltzGraphsDrawn graphs;
    BoltzPanelTexts panelTexts;
};

// The run's Boltzmann state; the choice of the simulation makes it.
inline BoltzState& boltzState(Run& r) { return stateOf<BoltzState>(r); }
inline const BoltzState& boltzState(const Run& r) { return stateOf<BoltzState>(r); }
// The model of the run the windows show.
inline BoltzModel& shownBoltz() { return boltzState(run()).model; }
