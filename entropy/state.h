#pragma once

#include "app/simulation/run.h"
#include "app/simulation/simulation_state.h"
#include "entropy/ensemble.h"
#include "entropy/ensemble_graph.h"
#include "entropy/entropy.h"
#include "entropy/graph.h"
#include "entropy/split_view.h"
#include "entropy/system_view.h"
#include "entropy/values_panel.h"

// What a run of the entropy simulation keeps: the run the windows show, an ensemble's
// other runs, and what each window last drew.
struct KelvoState : SimulationState {
    KelvoModel model;
    KelvoEnsemble ensemble;
    KelvoTimeCurves curves;
    KelvoEnsembleCurves ensembleCurves;
    KelvoSplitBars splitBars;
    KelvoSystemDrawn system;
    KelvoPanelDrawn panel;
};

// The run's entropy state; the choice of the simulation makes it.
inline KelvoState& kelvoState(Run& r) { return stateOf<KelvoState>(r); }
inline const KelvoState& kelvoState(const Run& r) { return stateOf<KelvoState>(r); }
// The model of the run the windows show.
inline KelvoModel& shownKelvo() { return kelvoState(run()).model; }
