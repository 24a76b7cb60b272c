/*
 * Sets up the program's global run in the constructor and takes it down in the destructor, so a
 * benchmark keeps one object alive while it measures.
 */
#pragma once

#include "app/commands.h"
#include "app/simulation/simulation.h"
#include "boltzmann/simulation.h"
#include "entropy/simulation.h"
#include "app/program.h"
#include "app/simulation/random_source.h"
#include "platform/cp_window.h"

// One simulation chosen and running on a 1024 x 768 screen, as gmain sets it up.
class BenchProgram {
public:
    explicit BenchProgram(const Simulation& simulation)
    {
        CPWindow::setScreenSize(1024, 768);
        resetRun();
        // The fixed seed makes repeated measurements start from the same random sequence.
        seedRandom(1);
        buildProgram();
        selectSimulation(simulation);
        setUpSimulation();
        start();
    }
    ~BenchProgram()
    {
        teardownProgram();
        resetRun();
        CPWindow::setScreenSize(0, 0);
    }
    // A copy's destructor would tear down the shared run a second time.
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;
};
