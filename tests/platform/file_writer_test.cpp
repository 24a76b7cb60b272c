/*
 * Checks that file_writer puts a file in place whole or leaves the folder as it was, for single
 * files, for several files in a transaction and for a file written piece by piece. Each test
 * compares snapshots of a private folder, which also reveal temporary files left behind. Failures
 * come from real conditions, such as a folder in the way or a full file system, or from
 * failWritesAfterForTests, which lets a given number of bytes through and then fails with a given
 * errno. That limit is global and stays until it is set to -1.
 */
#include "folder_snapshot.h"
#include "write_targets.h"
#include "platform/file_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace file_writer;
using namespace write_targets;

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X's in place, so the name must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/file-writer-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override
    {
        // Lifts the write limit first, so that a test that stopped early does not make the next
        // one fail.
        failWritesAfterForTests(-1, 0);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next line of a test reads them.
    void put(const std::string& name, const std::string& bytes) const { std::ofstream(dir + "/" + name) << bytes; }

    std::string dir;
};

class TargetTest : public FileWriterTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetTest, WritesARegularFileWholeOrLeavesTheFolderAsItWas)
{
    const std::string bytes(5000, 'n');
    expectWriteToTarget(GetParam(), dir, bytes, [&](const std::string& target) { return writeFile(target, bytes); });
}

INSTANTIATE_TEST_SUITE_P(Table, TargetTest, ::testing::ValuesIn(writeTargets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileWriterTest, AReallyFullFileSystemKeepsTheOldFile)
{
    ::mkdir((dir + "/small").c_str(), 0755);
    // The old file fits into the 64k, the 100000 new bytes do not. Mounting needs rights that a
    // test machine may lack, so the test is skipped there instead of failing.
    SmallFileSystem fs(dir + "/small", "64k");
    if (!fs.mounted()) GTEST_SKIP() << "cannot mount a file system here";
    put("small/out", "old");
    const FolderSnapshot before = snapshotOf(dir + "/small");
    EXPECT_EQ(messageOf(writeFile(dir + "/small/out", std::string(100000, 'n'))),
              "cannot write " + dir + "/small/out: No space left on device");
    EXPECT_EQ(snapshotOf(dir + "/small"), before);
}

TEST_F(FileWriterTest, AReplacedFileKeepsItsPermissionsANewOneFollowsTheUmask)
{
    put("old", "old");
    ::chmod((dir + "/old").c_str(), 0640);
    // The umask belongs to the process, so it is fixed for a known result and then restored. A new
    // file gets 0666 without the bits of 022, which is 0644.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(messageOf(writeFile(dir + "/old", "new")), "");
    EXPECT_EQ(messageOf(writeFile(dir + "/new", "new")), "");
    ::umask(mask);
    struct stat st {};
    ::stat((dir + "/old").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ::stat((dir + "/new").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(FileWriterTest, ATransactionChangesNothingUntilAllFilesAreComplete)
{
    put("a", "old a");
    put("b", "old b");
    ::mkdir((dir + "/c").c_str(), 0755);
    const FolderSnapshot before = snapshotOf(dir);
    {
        Transaction t;
        EXPECT_TRUE(t.add(dir + "/a", "new a"));
        EXPECT_TRUE(t.add(dir + "/b", "new b"));
        EXPECT_EQ(messageOf(t.add(dir + "/c", "new c")), "cannot write " + dir + "/c: Is a directory");
        // One failed add spoils the whole transaction: commit repeats that error and leaves a and
        // b alone, although both were accepted.
        EXPECT_EQ(messageOf(t.commit()), "cannot write " + dir + "/c: Is a directory");
    }
    EXPECT_EQ(snapshotOf(dir), before);

    {
        // Failing in the middle of the second file's bytes.
        Transaction t;
        // "new a" uses 5 of the 7 bytes, so the write of "new b" breaks off after 2. The inner
        // scope ends the transaction before the snapshot, which therefore also shows that its
        // temporary files are gone.
        failWritesAfterForTests(7, EIO);
        EXPECT_TRUE(t.add(dir + "/a", "new a"));
        EXPECT_EQ(messageOf(t.add(dir + "/b", "new b")), "cannot write " + dir + "/b: Input/output error");
        failWritesAfterForTests(-1, 0);
    }
    EXPECT_EQ(snapshotOf(dir), before);

    {
        Transaction t;
        EXPECT_TRUE(t.add(dir + "/a", "new a"));
        EXPECT_TRUE(t.add(dir + "/b", "new b"));
        EXPECT_EQ(fileBytes(dir + "/a") + fileBytes(dir + "/b"), "old aold b") << "nothing takes its place before the commit";
        EXPECT_TRUE(t.commit());
    }
    FolderSnapshot after = before;
    after["a"] = "file new a";
    after["b"] = "file new b";
    EXPECT_EQ(snapshotOf(dir), after);
}

TEST_F(FileWriterTest, ARenameThatFailsAtTheCommitPutsTheEarlierFilesBack)
{
    put("a", "old a");
    {
        Transaction t;
        EXPECT_TRUE(t.add(dir + "/a", "new a"));
        EXPECT_TRUE(t.add(dir + "/b", "new b"));
        EXPECT_TRUE(t.add(dir + "/c", "new c"));
        // c becomes a folder with a file in it between writing and renaming.
        ::mkdir((dir + "/c").c_str(), 0755);
        put("c/inside", "x");
        // c did not exist when it was added, so the failure comes at the rename: a file cannot
        // take the place of a folder. By then a and b may already be in place and have to be
        // undone, a to its old bytes and b by removal.
        const std::string error = messageOf(t.commit());
        // Just the start is compared, as the system's reason after it is not the point here.
        EXPECT_TRUE(error.starts_with("cannot write " + dir + "/c: ")) << error;
    }
    EXPECT_EQ(snapshotOf(dir), (FolderSnapshot{{"a", "file old a"}, {"c", "folder"}, {"c/inside", "file x"}}))
        << "a has its old bytes, b is gone again";
}

TEST_F(FileWriterTest, AStreamedFileAppearsOnlyWhenCommitted)
{
    put("rec", "old");
    const FolderSnapshot before = snapshotOf(dir);
    {
        StreamingFile f;
        ASSERT_TRUE(f.open(dir + "/rec"));
        EXPECT_TRUE(f.append("frame 1;"));
        EXPECT_TRUE(f.append("frame 2;"));
        EXPECT_EQ(f.size(), 16u);
        // The temporary file lies in the same folder as its target, so it counts as one more entry
        // until the commit or the end of the object.
        EXPECT_EQ(snapshotOf(dir).size(), before.size() + 1) << "one temporary file while it is written";
        EXPECT_EQ(fileBytes(dir + "/rec"), "old");
    }
    EXPECT_EQ(snapshotOf(dir), before) << "ended without commit";
    {
        StreamingFile f;
        ASSERT_TRUE(f.open(dir + "/rec"));
        EXPECT_TRUE(f.append("frame 1;"));
        // The limit counts from this call, so the 8 bytes of the first frame do not matter and the
        // second frame fails after 3. That error closes the file for good: later appends and the
        // commit fail too, rather than leaving a recording with a gap.
        failWritesAfterForTests(3, ENOSPC);
        EXPECT_EQ(messageOf(f.append("frame 2;")), "cannot write " + dir + "/rec: No space left on device");
        EXPECT_FALSE(f.isOpen());
        EXPECT_FALSE(f.append("frame 3;"));
        EXPECT_FALSE(f.commit());
        failWritesAfterForTests(-1, 0);
    }
    EXPECT_EQ(snapshotOf(dir), before) << "a failed append";
    StreamingFile f;
    // A failed open leaves the object usable, as the next open on it shows.
    EXPECT_EQ(messageOf(f.open(dir + "/missing/rec")), "cannot write " + dir + "/missing/rec: No such file or directory");
    ASSERT_TRUE(f.open(dir + "/rec"));
    EXPECT_TRUE(f.append("frame 1;"));
    EXPECT_TRUE(f.commit());
    EXPECT_EQ(snapshotOf(dir), (FolderSnapshot{{"rec", "file frame 1;"}}));
}

TEST_F(FileWriterTest, AFolderThatTakesNoFilesIsToldWithTheReason)
{
    EXPECT_EQ(messageOf(folderTakesFiles(dir)), "");
    EXPECT_EQ(snapshotOf(dir), FolderSnapshot{}) << "the probe is removed";
    EXPECT_EQ(messageOf(folderTakesFiles(dir + "/missing")), "No such file or directory");
    put("file", "x");
    EXPECT_EQ(messageOf(folderTakesFiles(dir + "/file")), "Not a directory");
    // This refusal has a sentence of its own instead of the system's error text.
    EXPECT_EQ(messageOf(folderTakesFiles("/proc")), "the folder takes no new files");
    // A limit of 0 fails the very first byte, so the check notices a full disk only because it
    // writes to its probe and does not merely create it.
    failWritesAfterForTests(0, ENOSPC);
    EXPECT_EQ(messageOf(folderTakesFiles(dir)), "No space left on device");
    failWritesAfterForTests(-1, 0);
    EXPECT_EQ(snapshotOf(dir), (FolderSnapshot{{"file", "file x"}}));
}

}  // namespace
