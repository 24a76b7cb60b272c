#pragma once

struct Simulation;

// The Boltzmann distribution simulation's table.
const Simulation& boltzmannSimulation();
