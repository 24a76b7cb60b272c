#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where the teachers' guide may be, in the order they are tried: in the sources for a
// program of the build folder; beside an installed program that was moved with its share/
// folder, where it was installed, and in the sources of the build the program comes from.
// Each place holds the English guide ("guide.md") and may hold its translations beside it
// ("guide.de.md").
std::vector<std::string> guideCandidates();
// Of `places` (English guides' paths), the first that has a guide: its translation into
// `language` where that is there, else the English guide; "" when no place has one.
std::string guideAt(const std::vector<std::string>& places, std::string_view language);
// guideAt(guideCandidates()) in the current language; the installed place when none has one.
std::string guidePath();
// Where the installed guide in the current language is, as the About box and --help name
// it ("on this site" for the browser edition).
std::string installedGuideText();

// Help > Teachers' guide: the guide in a window of the program.
void guide();
