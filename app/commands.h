#pragma once

#include "app/simulation/run.h"

class CPMenu;
struct MenuResource;
struct Simulation;

// Menu commands: functions without arguments or result, bound to item ids; they act on
// the program's run.

// The Select menu's item of a simulation: the first one chosen runs.
void selectSimulation(const Simulation& s);
// Set-up once after the choice: the simulation's commands and menu on the frame, its
// views, the reset.
void setUpSimulation();

// The time limit: the run is over; only Reset starts another.
void endRun();
// Simulate > Reset: ends a recording first (saying so), then resets.
void resetCommand();
void doExit();
void nocol();
// View > Colour-blind-safe colours: the other palette, from a reset.
void safeColours();
void about();
void motion();
void ensemble();
// Options ▸ Sizes...: the sizes of the simulation shown; a change resets the run.
void chooseSizes();
// The check marks of the chosen simulation's options, from the run.
void showCheckMarks();

// The menu of a simulation, built with the program; none before.
CPMenu* menuOf(const Simulation& s);

// The selection menu: a Select item for each simulation, and Help.
const MenuResource& selectionMenu();
// Registers the commands of the selection menu.
void registerSetupCommands();
