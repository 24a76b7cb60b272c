#include "app/about.h"

#include "app/options.h"
#include "build_info.h"

#include <array>

namespace {

constexpr std::array<const char*, 12> monthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string releaseMonthYear()
{
    return std::string(monthNames.at(releaseMonth - 1)) + " " + std::to_string(releaseYear);
}

// Breaks a path into lines of at most `width` characters after its slashes, so that a
// long installation prefix stays inside the About box.
std::string brokenPath(const std::string& path, std::size_t width)
{
    std::string lines, line;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t slash = path.find('/', start + 1);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash + 1 - start);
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

std::string aboutVersionText() { return std::string("Version ") + programVersion + "\n" + releaseMonthYear(); }

std::string aboutDescriptionText()
{
    return "One of a series of simulations\n"
           "for physics courses.\n"
           "\n"
           "Free software under the MIT\n"
           "licence, free for teachers.\n"
           "\n"
           "The teachers' guide:\n" +
           brokenPath(installedGuidePath, 28);
}

std::string versionText()
{
    return std::string(programName) + " (Entropy Simulation) " + programVersion + "\n" +
           "Copyright (C) " + std::to_string(releaseYear) + " The Entropy Simulation developers.\n"
           "License MIT: the notice is in the package's copyright file.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}
