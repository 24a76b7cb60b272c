#pragma once

// After setup: the options' start values and check marks, as if chosen from the menus
// before the simulation's set-up, and the simulation chosen on the command line.
// Returns whether a simulation was chosen, so that no selection phase is needed.
bool applyStartOptions();
