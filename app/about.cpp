/*
 * Builds the texts of the About box and of --version from the build's constants and the
 * translations. Each call puts its text together anew, so it comes in the language in force. The
 * description ends in the guide's path, which is broken at its slashes.
 */
#include "app/about.h"

#include "app/guide.h"
#include "app/options.h"
#include "build_info.h"
#include "platform/translation.h"

#include <array>

namespace {

constexpr std::array<const char*, 12> monthNames{
    N_("January"), N_("February"), N_("March"),     N_("April"),   N_("May"),      N_("June"),
    N_("July"),    N_("August"),   N_("September"), N_("October"), N_("November"), N_("December")};

std::string releaseMonthYear()
{
    // releaseMonth counts from 1, so 12 picks December; at() throws for a month outside 1..12.
    return std::string(tr(monthNames.at(releaseMonth - 1))) + " " + std::to_string(releaseYear);
}

// Breaks a path into lines of at most `width` characters after its slashes, so that a
// long installation prefix stays inside the About box.
std::string brokenPath(const std::string& path, std::size_t width)
{
    std::string lines, line;
    std::size_t start = 0;
    while (start < path.size()) {
        // The search starts one past the part's first character, so a leading slash stays with the
        // name after it: /usr/share/doc/ gives /usr/, share/ and doc/.
        std::size_t slash = path.find('/', start + 1);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash + 1 - start);
        // With a width of 10, /usr/ and share/ would make 11, so the line ends after /usr/; share/
        // and doc/ make 10 and stay together. A part longer than the width is not cut: it overruns
        // on a line of its own.
        if (!line.empty() && line.size() + part.size() > width) {
            lines += line + "\n";
            line.clear();
        }
        line += part;
        start += part.size();
    }
    return lines + line;
}

}  // namespace

std::string aboutVersionText() { return trArgs("Version %1", {programVersion}) + "\n" + releaseMonthYear(); }

std::string aboutDescriptionText()
{
    // An empty programHomepage leaves out its line and the blank one before it.
    const std::string home = *programHomepage ? "\n" + std::string(programHomepage) + "\n" : std::string();
    return tr("One of a series of simulations\n"
              "for physics courses.\n"
              "\n"
              "Free software under the MIT\n"
              "licence, free for teachers.\n") +
           home + "\n" + tr("The teachers' guide: F1, or\n") + brokenPath(shownGuideText(), 36);
}

std::string versionText()
{
    // help2man reads the first line as it stands, in every language.
    return std::string(programName) + " (Entropy Simulation) " + programVersion + "\n" +
           trArgs("Copyright (C) %1 The Entropy Simulation developers.\n"
                  "License MIT: the notice is in the package's copyright file.\n"
                  "This is free software: you are free to change and redistribute it.\n"
                  "There is NO WARRANTY, to the extent permitted by law.\n",
                  {std::to_string(releaseYear)});
}
