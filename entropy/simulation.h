#pragma once

struct Simulation;

// The entropy simulation's table.
const Simulation& entropySimulation();
