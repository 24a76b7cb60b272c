#pragma once

#include <string>

// The texts of the About box and of --version, from the build's version and release.

// "Version 1.0.0\nDecember 2026": the About box's version line and release month.
std::string aboutVersionText();
// What the program is, its licence and where the teachers' guide is.
std::string aboutDescriptionText();
// The text of --version, GNU style.
std::string versionText();
