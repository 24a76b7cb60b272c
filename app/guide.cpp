#include "app/guide.h"

#include "build_info.h"
#include "platform/cp_document_window.h"
#include "platform/translation.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The translation beside the English guide at `englishPath`: "guide.md" is "guide.de.md" in
// German, the browser edition's "guide.html" "guide.de.html".
std::string inLanguage(const std::string& englishPath, std::string_view language)
{
    if (language == "en") return englishPath;
    const fs::path english(englishPath);
    return (english.parent_path() / (english.stem().string() + "." + std::string(language) + english.extension().string()))
        .string();
}

bool isFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

std::vector<std::string> guideCandidates()
{
    std::vector<std::string> places;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A program of the build folder has the guide of its sources beside it, and shows
        // that one, not that of a package installed beside it, which may be older.
        // The program, or a test of it one folder further down.
        for (const fs::path& folder : {exe.parent_path(), exe.parent_path().parent_path()})
            if (isFile((folder / "CMakeCache.txt").string())) {
                places.push_back((folder / "docs/guide.md").string());
                break;
            }
        places.push_back((exe.parent_path() / guideFolderFromProgram / "guide.md").lexically_normal().string());
    }
    places.push_back(installedGuidePath);
    return places;
}

std::string guideAt(const std::vector<std::string>& places, std::string_view language)
{
    for (const std::string& place : places) {
        if (const std::string translated = inLanguage(place, language); isFile(translated)) return translated;
        if (isFile(place)) return place;
    }
    return {};
}

std::string guidePath()
{
    const std::string found = guideAt(guideCandidates(), currentLanguage());
    return found.empty() ? inLanguage(installedGuidePath, currentLanguage()) : found;
}

std::string installedGuideText()
{
    const std::string path = inLanguage(installedGuidePath, currentLanguage());
    return guideOnSite ? trArgs("%1 on this site", {path}) : path;
}

std::string shownGuideText() { return guideOnSite ? installedGuideText() : guidePath(); }

void guide() { CPDocumentWindow::show(tr("Teachers' guide"), guidePath()); }
