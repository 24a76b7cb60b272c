#include "app/guide.h"

#include "build_info.h"
#include "platform/cp_document_window.h"
#include "platform/translation.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::vector<std::string> guideCandidates()
{
    std::vector<std::string> places;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        places.push_back((exe.parent_path().parent_path() / "share/doc/entropy-simulation/guide.md").string());
    places.push_back(installedGuidePath);
    places.push_back(sourceGuidePath);
    return places;
}

std::string guidePath()
{
    for (const std::string& place : guideCandidates()) {
        std::error_code ec;
        if (fs::is_regular_file(place, ec))
            return place;
    }
    return installedGuidePath;
}

void guide() { CPDocumentWindow::show(tr("Teachers' guide"), guidePath()); }
