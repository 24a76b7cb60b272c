#pragma once

#include "platform/outcome.h"

#include <string>

// Before any window: the folder exists or is made, with its parents, and takes files.
// The failure says why, naming --export, and the folders it made are gone again.
Status prepareExportFolder(const std::string& dir);

// Runs the simulation that has been set up and reset from start() to its time limit or
// to the step --until names,
// with no waits and no equilibrium notice, one CSV row per period; then writes
// graphics.png, results.png and system.png (what the three windows hold), data.csv and
// theory.csv into dir, all five or none. When a file cannot be written it says so on
// standard error and sets the exit status to 1; then dir is as it was before (and gone
// again if prepareExportFolder made it).
void exportRun(const std::string& dir);

// The process's exit status after the last export: 0, or 1 when it failed; 0 when there
// was none.
int exportExitStatus();
