#include "app/simulation/simulation.h"

const Simulation* findSimulation(const std::string& name)
{
    for (const Simulation* s : simulations())
        if (name == s->name) return s;
    return nullptr;
}
