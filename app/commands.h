#pragma once

// Menu commands: functions without arguments or result, bound to item ids.
void selKelvo();
void selBoltz();
void start();
void stop();
void reset();
void doExit();
void demon();
void equil();
void nocol();
void level();
void about();
void motion();
void select();

// Registers the commands of the selection, entropy and Boltzmann menus.
void registerSetupCommands();
void registerKelvoCommands();
void registerBoltzCommands();
