#pragma once

struct Simulation;

// The Einstein solid's table.
const Simulation& einsteinSimulation();
