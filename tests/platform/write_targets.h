#pragma once

#include "folder_snapshot.h"
#include "outcome_message.h"
#include "platform/file_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

// The targets a file may be written to, each made in a fresh folder: what the write
// must say, and what the folder must hold afterwards.
namespace write_targets {

struct TargetCase {
    const char* name;
    // Makes what lies at dir/out before the write; false: the test may not make it here.
    std::function<bool(const std::string& dir)> setUp;
    const char* error;  // "" when the write succeeds
    // When it succeeds: the entry that holds the new bytes afterwards.
    const char* written = "out";
    // The name written to, when not "out".
    const char* target = "out";
};

// The longest name a folder takes: 255 bytes.
inline const std::string longestName(255, 'n');

inline void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

inline bool link(const std::string& to, const std::string& at) { return ::symlink(to.c_str(), at.c_str()) == 0; }

inline const TargetCase writeTargets[] = {
    {"missing", [](const std::string&) { return true; }, ""},
    {"regular_file", [](const std::string& d) { return bool(std::ofstream(d + "/out") << "old"); }, ""},
    {"link_to_a_regular_file",
     [](const std::string& d) {
         ::mkdir((d + "/real").c_str(), 0755);
         std::ofstream(d + "/real/file") << "old";
         return link(d + "/real/file", d + "/out");
     },
     "", "real/file"},
    {"link_to_a_device",
     [](const std::string& d) {
         ::mkdir((d + "/dev").c_str(), 0755);
         return makeFullDevice(d + "/dev/full") && link(d + "/dev/full", d + "/out");
     },
     "not a regular file"},
    {"device", [](const std::string& d) { return makeFullDevice(d + "/out"); }, "not a regular file"},
    {"folder", [](const std::string& d) { return ::mkdir((d + "/out").c_str(), 0755) == 0; }, "Is a directory"},
    {"dangling_link", [](const std::string& d) { return link(d + "/nowhere", d + "/out"); },
     "a symbolic link to a missing file"},
    {"full_file_system",
     [](const std::string& d) {
         std::ofstream(d + "/out") << "old";
         file_writer::failWritesAfterForTests(10, ENOSPC);  // full after 10 bytes
         return true;
     },
     "No space left on device"},
    {"fifo", [](const std::string& d) { return ::mkfifo((d + "/out").c_str(), 0644) == 0; }, "not a regular file"},
    {"read_only_file",
     [](const std::string& d) { return bool(std::ofstream(d + "/out") << "old") && ::chmod((d + "/out").c_str(), 0444) == 0; },
     "the file is read-only"},
    {"file_of_another_user",
     [](const std::string& d) {
         // Only root may give a file away.
         return bool(std::ofstream(d + "/out") << "old") && ::chown((d + "/out").c_str(), 65534, 65534) == 0;
     },
     "the file belongs to another user"},
    {"longest_name", [](const std::string&) { return true; }, "", longestName.c_str(), longestName.c_str()},
    {"longest_name_replaced", [](const std::string& d) { return bool(std::ofstream(d + "/" + longestName) << "old"); },
     "", longestName.c_str(), longestName.c_str()},
    {"non_utf8_folder",
     [](const std::string& d) { return ::mkdir((d + "/caf\xe9").c_str(), 0755) == 0; }, "", "caf\xe9/out"},
};

// Makes the case's target in dir, writes to dir/out (or the case's file) with `write`,
// checks its outcome and the folder byte for byte.
inline void expectWriteToTarget(const TargetCase& c, const std::string& dir, const std::string& bytes,
                                const std::function<Status(const std::string&)>& write)
{
    if (!c.setUp(dir)) GTEST_SKIP() << "cannot make the target here (needs root)";
    std::string target = dir + "/" + c.target;
    if (std::string(c.written).starts_with("caf")) target = dir + "/" + c.written;
    const FolderSnapshot before = snapshotOf(dir);

    const std::string error = messageOf(write(target));
    file_writer::failWritesAfterForTests(-1, 0);

    FolderSnapshot expected = before;
    if (*c.error) {
        EXPECT_EQ(error, "cannot write " + target + ": " + c.error);
    } else {
        EXPECT_EQ(error, "");
        expected[c.written] = "file " + bytes;
    }
    EXPECT_EQ(snapshotOf(dir), expected);
}

}  // namespace write_targets
