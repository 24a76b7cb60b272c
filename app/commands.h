#pragma once

// Menu commands: functions without arguments or result, bound to item ids.
void selKelvo();
void selBoltz();
void start();
void stop();
// The time limit: the run is over; only Reset starts another.
void endRun();
void reset();
void doExit();
void demon();
void equil();
void nocol();
void level();
void about();
void motion();
void select();
void ensemble();
// Options ▸ Sizes...: the sizes of the simulation shown; a change resets the run.
void chooseSizes();
// View: the entropy graph's time curves or split distribution; the Boltzmann graph's
// theory curve and log scale.
void timeView();
void splitDistribution();
void theoryCurve();
void logScaleView();
// The View items' check marks from the options.
void setViewItems();

// Registers the commands of the selection menu.
void registerSetupCommands();
// Registers the commands of the entropy or Boltzmann menu and puts it on the frame.
void useKelvoMenu();
void useBoltzMenu();
