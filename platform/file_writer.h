#pragma once

#include "platform/outcome.h"

#include <cstddef>
#include <cstdint>
#include <sys/stat.h>
#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

// The one way the program writes files. Paths are bytes, exactly as the system takes
// them; no conversion through any text encoding.
//
// Every file appears whole or not at all:
// - the target must be missing, a regular file, or a symbolic link to a regular file
//   (then the file it points to is replaced and the link kept); anything else (a folder,
//   a device, a dangling link) is refused before a byte is written;
// - the bytes go to a temporary file in the target's folder, every write is checked, the
//   file is synced and closed, and only then renamed over the target;
// - on any failure the old file is as it was and no temporary file is left.
// A replaced file keeps its permissions; a new one gets 0666 less the umask. A file of
// another user, or one its owner made read-only, is not replaced (replaceRefusal).
//
// A failure's message is one line: "cannot write PATH: REASON", the reason as the system
// gives it.
namespace file_writer {

// Writes the bytes to path.
Status writeFile(const std::string& path, std::string_view bytes);

// Several files that take their places together: each add() writes a complete, synced
// temporary file; commit() renames them all into place, and if one rename fails it puts
// the old files back (where the file system gives files a second name). Until commit()
// nothing in the target folders changes, and a transaction that is not committed (a
// failed add, an early return) removes its temporaries when it ends.
class Transaction {
public:
    Transaction() = default;
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Fails when the file cannot be written; later adds and the commit then fail with
    // the same message and do nothing.
    Status add(const std::string& path, std::string_view bytes);
    Status commit();

private:
    struct Staged {
        std::string path, temporary, target;
    };
    std::vector<Staged> staged_;
    std::string error_;
    bool done_ = false;
};

// A file written piece by piece over a long time (a recording): open() makes the
// temporary file, append() adds to it, commit() syncs it and renames it into place. If
// any step fails, or the object ends without commit(), the temporary file is removed and
// the target is left as it was. The file can be read back while it is open.
class StreamingFile {
public:
    StreamingFile() = default;
    ~StreamingFile();
    StreamingFile(const StreamingFile&) = delete;
    StreamingFile& operator=(const StreamingFile&) = delete;

    Status open(const std::string& path);
    Status append(std::string_view bytes);
    // Writes at `offset`, over what is there or past the end (a format that fills in
    // sizes afterwards); append() always adds at the end.
    Status writeAt(std::uint64_t offset, std::string_view bytes);
    // Reads up to `size` bytes at `offset` into `into`: how many, fewer at the end.
    Result<std::size_t> readAt(std::uint64_t offset, char* into, std::size_t size) const;
    Status commit();
    // Gives up: removes the temporary file. Nothing happens when none is open.
    void cancel();
    bool isOpen() const { return fd_ >= 0; }
    // The file's length so far.
    std::size_t size() const { return size_; }

private:
    int fd_ = -1;
    std::size_t size_ = 0;
    std::string temporary_, target_, path_;
};

// A name for a hidden file or folder beside `target`, made of its name, `tag` ("tmp"),
// the process and a counter; never longer than the system takes, whatever the target's
// name.
std::string besideName(const std::string& target, const std::string& tag);

// Why an existing regular file may not be replaced: one of another user, or read-only
// for its owner; empty when it may.
std::string replaceRefusal(const struct stat& st);

// Writes the bytes into a new file `name` of the open folder `folder`, synced, with the
// permissions `mode`; fails, with the system's reason alone, where the name is taken.
Status writeNewFileAt(int folder, const std::string& name, std::string_view bytes, mode_t mode);

// Whether a file can be made in the folder (made and removed again); a failure's message
// is the reason alone, e.g. "Permission denied" or "No space left on device".
Status folderTakesFiles(const std::string& folder);

// Tests: after `bytes` more bytes have been written, every write fails with the system
// error `error` (ENOSPC: a full disk), until called again; a negative count ends it.
void failWritesAfterForTests(long long bytes, int error);

}  // namespace file_writer
