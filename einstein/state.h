#pragma once

#include "app/simulation/panel_value.h"
#include "app/simulation/run.h"
#include "app/simulation/simulation_state.h"
#include "einstein/einstein.h"
#include "einstein/ensemble.h"
#include "einstein/graph.h"
#include "einstein/values_panel.h"

#include <string>

// What a run of the Einstein solid keeps: the run the windows show, an ensemble's other
// runs, the Graphics window's history and split counts, and the panel's last texts and
// its last row's label (an ensemble's panel names the likeliest split).
struct EinsteinState : SimulationState {
    EinsteinModel model;
    EinsteinEnsemble ensemble;
    EinsteinGraphDrawn graph;
    PanelTexts panelTexts{einsteinPanelRows};
    std::string splitLabel;
};

// The run's Einstein state; the choice of the simulation makes it.
inline EinsteinState& einsteinState(Run& r) { return stateOf<EinsteinState>(r); }
inline const EinsteinState& einsteinState(const Run& r) { return stateOf<EinsteinState>(r); }
// The model of the run the windows show.
inline EinsteinModel& shownEinstein() { return einsteinState(run()).model; }
