#pragma once

#include <string>
#include <vector>

// Where the teachers' guide may be, in the order they are tried: beside an installed
// program that was moved with its share/ folder, where it was installed, and in the
// sources of the build the program runs from.
std::vector<std::string> guideCandidates();
// The first of them that exists; the installed place when none does.
std::string guidePath();

// Help > Teachers' guide: the guide in a window of the program.
void guide();
