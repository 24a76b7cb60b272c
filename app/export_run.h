#pragma once

#include <string>

// Before any window: the folder exists or is made, with its parents, and takes files.
// On failure `error` says why, naming --export, and the folders it made are gone again.
bool prepareExportFolder(const std::string& dir, std::string& error);

// Runs the simulation that has been set up and reset from start() to its time limit or
// to the step --until names,
// with no waits and no equilibrium notice, one CSV row per period; then writes
// graphics.png, results.png and system.png (what the three windows hold), data.csv and
// theory.csv into dir, all five or none. Returns the exit status: 0, or 1 with a message on
// standard error when a file could not be written; then dir is as it was before (and
// gone again if prepareExportFolder made it).
int exportRun(const std::string& dir);

// The status of the last export, 0 when there was none.
int exportExitStatus();
