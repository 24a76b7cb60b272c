#pragma once

// What a simulation keeps of a run beside the run's own fields: its model (and an
// ensemble's copies of it), and what its views last drew. Each simulation derives its
// own in its folder; the run owns it, made when the simulation is chosen, and a new run
// (a new program) starts without one.
struct SimulationState {
    SimulationState() = default;
    SimulationState(const SimulationState&) = delete;
    SimulationState& operator=(const SimulationState&) = delete;
    virtual ~SimulationState() = default;
};
