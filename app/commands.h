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

// Registers the commands of the selection menu.
void registerSetupCommands();
// Registers the commands of the entropy or Boltzmann menu and puts it on the frame.
void useKelvoMenu();
void useBoltzMenu();
