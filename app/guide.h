#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where the teachers' guide may be, in the order they are tried: in docs/ beside a program
// of the build folder (the sources' guide); beside an installed program that was moved
// with its share/ folder; where it was installed.
// Each place holds the English guide ("guide.md") and may hold its translations beside it
// ("guide.de.md").
std::vector<std::string> guideCandidates();
// Of `places` (English guides' paths), the first that has a guide: its translation into
// `language` where that is there, else the English guide; "" when no place has one.
std::string guideAt(const std::vector<std::string>& places, std::string_view language);
// guideAt(guideCandidates()) in the current language; the installed place when none has one.
std::string guidePath();
// Where the installed guide in the current language is, as --help and the manual page
// name it ("on this site" for the browser edition).
std::string installedGuideText();
// The guide that F1 shows, as the About box names it.
std::string shownGuideText();

// Help > Teachers' guide: the guide in a window of the program.
void guide();
