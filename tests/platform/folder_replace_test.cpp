/*
 * Checks that replaceFolderFiles swaps a whole set of files in a folder or keeps the old set,
 * without touching the folder's other contents. The usual path is to write set "1", change
 * something in or beside the folder, write set "2" and compare a snapshot with the expected one.
 * Many snapshots start one level above the folder, because working folders are made next to it and
 * must be gone afterwards.
 */
#include "folder_snapshot.h"
#include "outcome_message.h"
#include "platform/file_writer.h"
#include "platform/folder_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using file_writer::NamedBytes;
using file_writer::replaceFolderFiles;

// The target folder "out" lies inside a private folder top, so that leftovers beside it can be
// seen and are removed with it.
class FolderReplace : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/folder-replace-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        top = name;
        dir = top + "/out";
        ::mkdir(dir.c_str(), 0755);
    }
    void TearDown() override
    {
        file_writer::failWritesAfterForTests(-1, 0);
        std::error_code ec;
        // A test may have left data.csv read-only. Errors go into ec and are ignored, since in
        // some tests the file does not exist.
        std::filesystem::permissions(dir + "/data.csv", std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(top, ec);
    }
    // The names stay the same for each tag and the bytes differ, so a mixture of two sets shows up
    // in a snapshot.
    static std::vector<NamedBytes> set(const std::string& tag)
    {
        return {{"data.csv", "data " + tag}, {"theory.csv", "theory " + tag}, {"graphics.png", "png " + tag}};
    }
    static FolderSnapshot setSnapshot(const std::string& tag)
    {
        FolderSnapshot s;
        for (const NamedBytes& f : set(tag)) s[f.name] = "file " + f.bytes;
        return s;
    }
    std::string top, dir;
};

TEST_F(FolderReplace, TheNewSetReplacesTheOldOneAndTheFolderKeepsItsOtherFiles)
{
    ASSERT_EQ(messageOf(replaceFolderFiles(dir, set("1"))), "");
    EXPECT_EQ(snapshotOf(dir), setSnapshot("1"));
    ::chmod((dir + "/data.csv").c_str(), 0600);
    ::chmod(dir.c_str(), 0750);
    std::ofstream(dir + "/notes.txt") << "mine";
    ASSERT_EQ(::symlink("data.csv", (dir + "/latest").c_str()), 0);
    // The inode number is kept to tell the same file from a copy with equal bytes.
    struct stat notes {};
    ::stat((dir + "/notes.txt").c_str(), &notes);

    ASSERT_EQ(messageOf(replaceFolderFiles(dir, set("2"))), "");
    FolderSnapshot expected = setSnapshot("2");
    expected["notes.txt"] = "file mine";
    // The link stays a link, although the file it names has been replaced.
    expected["latest"] = "link to data.csv";
    FolderSnapshot all{{"out", "folder"}};
    for (const auto& [name, what] : expected) all["out/" + name] = what;
    EXPECT_EQ(snapshotOf(top), all) << "nothing is left beside the folder";
    struct stat st {};
    ::stat((dir + "/data.csv").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a replaced file keeps its permissions";
    ::stat(dir.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0750u) << "the folder keeps its permissions";
    ::stat((dir + "/notes.txt").c_str(), &st);
    EXPECT_EQ(st.st_ino, notes.st_ino) << "another file stays the same file";
}

TEST_F(FolderReplace, WhatAKilledWriterLeftBesideTheFolderGoes)
{
    ASSERT_EQ(messageOf(replaceFolderFiles(dir, set("1"))), "");
    // A writer that is gone: a child that has ended, whose process id is free.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string pid = std::to_string(child);
    // The name of a working folder carries the target's name, "new" or "old", the writer's process
    // id and a number. Those with a dead writer's id are to be cleared away by the next
    // replacement.
    for (const std::string tag : {"new", "old"}) {
        const std::string left = top + "/.out.export-" + tag + "-" + pid + "-1";
        ::mkdir(left.c_str(), 0700);
        std::ofstream(left + "/data.csv") << "half";
    }
    // Another folder's, and one of a writer still running (this process's parent), stay.
    const std::string other = top + "/.outer.export-new-" + pid + "-1";
    const std::string running = top + "/.out.export-new-" + std::to_string(::getppid()) + "-1";
    ::mkdir(other.c_str(), 0700);
    ::mkdir(running.c_str(), 0700);

    ASSERT_EQ(messageOf(replaceFolderFiles(dir, set("2"))), "");
    FolderSnapshot expected{{"out", "folder"}, {".outer.export-new-" + pid + "-1", "folder"},
                            {".out.export-new-" + std::to_string(::getppid()) + "-1", "folder"}};
    for (const auto& [name, what] : setSnapshot("2")) expected["out/" + name] = what;
    EXPECT_EQ(snapshotOf(top), expected);
}

TEST_F(FolderReplace, WhereTheSetCannotBeReplacedAtOnceTheOldOneIsKept)
{
    ASSERT_EQ(messageOf(replaceFolderFiles(dir, set("1"))), "");
    ::mkdir((dir + "/week1").c_str(), 0755);
    const FolderSnapshot before = snapshotOf(dir);
    // A subfolder rules out replacing the set in one step, so the call refuses, names the folder
    // and leaves old and new files unmixed.
    EXPECT_EQ(messageOf(replaceFolderFiles(dir, set("2"))),
              "cannot replace the files in " + dir +
                  " all at once: it holds the folder 'week1'; they are kept as they were");
    EXPECT_EQ(snapshotOf(dir), before);

    // Without an earlier set there is nothing to mix: the files are written.
    for (const NamedBytes& f : set("1")) std::filesystem::remove(dir + "/" + f.name);
    ASSERT_EQ(messageOf(replaceFolderFiles(dir, set("2"))), "");
    FolderSnapshot expected = setSnapshot("2");
    expected["week1"] = "folder";
    EXPECT_EQ(snapshotOf(dir), expected);
}

TEST_F(FolderReplace, AFileThatMayNotBeReplacedOrAFullDiskChangesNothing)
{
    ASSERT_EQ(messageOf(replaceFolderFiles(dir, set("1"))), "");
    ::chmod((dir + "/data.csv").c_str(), 0444);
    const FolderSnapshot before = snapshotOf(top, 2);
    // The refusal must come from a check of its own: on POSIX systems a rename over a read-only
    // file succeeds, as it needs write permission just for the folder.
    EXPECT_EQ(messageOf(replaceFolderFiles(dir, set("2"))), "cannot write " + dir + "/data.csv: the file is read-only");
    EXPECT_EQ(snapshotOf(top, 2), before);

    ::chmod((dir + "/data.csv").c_str(), 0644);
    // "data 2" takes 6 of the 10 bytes, so theory.csv fails after 4 of its 8. data.csv was
    // complete by then and still must not appear in the folder.
    file_writer::failWritesAfterForTests(10, ENOSPC);
    EXPECT_EQ(messageOf(replaceFolderFiles(dir, set("2"))),
              "cannot write " + dir + "/theory.csv: No space left on device");
    file_writer::failWritesAfterForTests(-1, 0);
    EXPECT_EQ(snapshotOf(top, 2), before);
}

TEST_F(FolderReplace, TheLongestNamesTakeTheirFiles)
{
    // 255 bytes is the longest file name on common Linux file systems. A working name made by
    // adding to the target's name would be too long, both for the folder and for the file in it.
    const std::string name(255, 'f');
    const std::string folder = top + "/" + name;
    ::mkdir(folder.c_str(), 0755);
    const std::vector<NamedBytes> files{{name, "one"}};
    ASSERT_EQ(messageOf(replaceFolderFiles(folder, files)), "");
    // The second call replaces an existing file, which also needs a place for the old one under a
    // name that fits.
    ASSERT_EQ(messageOf(replaceFolderFiles(folder, {{name, "two"}})), "");
    EXPECT_EQ(snapshotOf(folder), (FolderSnapshot{{name, "file two"}}));
    // Depth 0 lists just what lies directly in top, enough to show that no working folder stayed
    // behind.
    EXPECT_EQ(snapshotOf(top, 0), (FolderSnapshot{{"out", "folder"}, {name, "folder"}}));
}

}  // namespace
