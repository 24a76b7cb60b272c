/*
 * Runs up to twelve random steps against the file writer in a fresh folder, beside a map of what
 * the folder must hold. A step writes one file, commits several together, replaces files in the
 * subfolder, makes a file read-only or removes one. The map takes a write's files only when the
 * write reports success, so comparing it with the real folder afterwards catches lost bytes as
 * well as leftovers of a failed write.
 */
#include "fuzz_input.h"
#include "platform/file_writer.h"
#include "platform/folder_replace.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the folder must hold: each file by its path below the folder, with its bytes.
using Model = std::map<std::string, std::string>;

// Walks the folder recursively. A subfolder gets an entry of its own, its path with a final "/"
// and no bytes, so that even an empty one left behind shows as a difference. lstat keeps a link to
// a folder from being walked into.
Model contents(const std::string& folder, const std::string& prefix = "")
{
    Model m;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return m;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        ::lstat(path.c_str(), &st);
        if (S_ISDIR(st.st_mode)) {
            m[prefix + name + "/"] = "";
            for (const auto& [sub, bytes] : contents(path, prefix + name + "/")) m[sub] = bytes;
        } else {
            std::ifstream f(path, std::ios::binary);
            std::ostringstream s;
            s << f.rdbuf();
            m[prefix + name] = s.str();
        }
    }
    ::closedir(dir);
    return m;
}

std::string describe(const Model& m)
{
    std::string s;
    for (const auto& [name, bytes] : m) s += "\n  " + name.substr(0, 40) + (name.size() > 40 ? "..." : "") + " (" + std::to_string(bytes.size()) + " bytes)";
    return s;
}

// Must stand before names, which keeps a pointer into it. At 255 bytes it fills the usual Linux
// limit for a file name, so a temporary name made by lengthening it would not fit.
const std::string longest(255, 'x');
const char* const names[] = {"a", "b", "c.csv", longest.c_str()};

}  // namespace

// A sequence of writes into a fresh folder, some with a disk that fills after a number
// of bytes, some onto read-only files: after each, the folder holds exactly what the
// writes that succeeded wrote, and nothing else (no temporary file, no hidden folder);
// a write fails only where the disk filled or the file was read-only.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    // In memory where the system has it: the writer syncs every file.
    std::string dir;
    for (const char* base : {"/dev/shm", "/tmp"}) {
        std::string made = std::string(base) + "/file-writer-fuzz-XXXXXX";
        if (::mkdtemp(made.data())) {
            dir = made;
            break;
        }
    }
    if (dir.empty()) return 0;
    ::mkdir((dir + "/out").c_str(), 0755);
    Model model{{"out/", ""}};
    std::map<std::string, bool> readOnly;

    for (int step = 0; step < 12 && !in.empty(); ++step) {
        const int op = in.byte() % 5;
        const bool fault = in.byte() % 3 == 0;
        const long long after = in.byte() * 16;
        std::vector<std::pair<std::string, std::string>> files;  // below the folder
        for (int n = 1 + in.byte() % 3; n > 0; --n) {
            const std::string file = std::string(op == 2 ? "out/" : "") + names[in.byte() % std::size(names)];
            bool taken = false;
            for (const auto& f : files) taken = taken || f.first == file;
            if (!taken) files.emplace_back(file, in.text(64) + std::string(in.byte() * 8, 'z'));
        }
        if (op == 3) {  // a file made read-only
            const std::string& file = files.front().first;
            if (model.contains(file) && ::chmod((dir + "/" + file).c_str(), 0444) == 0) readOnly[file] = true;
            continue;
        }
        if (op == 4) {  // a file removed
            const std::string& file = files.front().first;
            // Unlinking needs write permission on the folder, not on the file, so a read-only file
            // goes too, and its mark must go with it.
            if (::unlink((dir + "/" + file).c_str()) == 0) model.erase(file), readOnly.erase(file);
            continue;
        }
        std::size_t total = 0;
        bool refused = false;
        for (const auto& [file, bytes] : files) {
            total += bytes.size();
            refused = refused || readOnly.contains(file);
        }
        if (fault) file_writer::failWritesAfterForTests(after, ENOSPC);
        Status written;
        if (op == 0) {
            written = file_writer::writeFile(dir + "/" + files.front().first, files.front().second);
            // Only the first file is written, so the total and the refusal are worked out again
            // without the others.
            files.resize(1);
            total = files.front().second.size();
            refused = readOnly.contains(files.front().first);
        } else if (op == 1) {
            // A failed add ends the loop, but only commit's status is judged, so commit has to
            // report that failure as well.
            file_writer::Transaction t;
            for (const auto& [file, bytes] : files)
                if (!t.add(dir + "/" + file, bytes)) break;
            written = t.commit();
        } else {
            // The set takes names without their leading "out/". Files already there but not in the
            // set are expected to stay, as the model drops none.
            std::vector<file_writer::NamedBytes> set;
            for (const auto& [file, bytes] : files) set.push_back({file.substr(4), bytes});
            written = file_writer::replaceFolderFiles(dir + "/out", set);
        }
        file_writer::failWritesAfterForTests(-1, 0);
        // A fault permits a failure but does not demand one. With after = 64, a total of 64 bytes
        // must still succeed, while 65 may fail.
        const bool mayFail = refused || (fault && total > std::size_t(after));
        if (!written && !mayFail) fuzzFailure("a write failed without cause: " + written.error());
        if (written && refused) fuzzFailure("a read-only file was replaced");
        if (written)
            for (const auto& [file, bytes] : files) model[file] = bytes;
        const Model now = contents(dir);
        if (now != model) fuzzFailure("after step " + std::to_string(step) + " the folder holds" + describe(now) +
                                      "\nwhere the writes leave" + describe(model));
    }
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
    return 0;
}
