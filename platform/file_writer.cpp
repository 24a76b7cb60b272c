#include "platform/file_writer.h"

#include "platform/translation.h"

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace file_writer {
namespace {

long long faultAfter = -1;
int faultError = 0;

std::string reason(int error) { return systemReason(error); }

std::string cannotWrite(const std::string& path, const std::string& why)
{
    return trArgs("cannot write %1: %2", {path, why});
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string replaceRefusal(const struct stat& st)
{
    // As editors do: a file its owner made read-only, or one of another user, is kept.
    // The new file would be the writer's and writable, whoever may write the folder.
    if (st.st_uid != ::geteuid()) return tr("the file belongs to another user");
    if (!(st.st_mode & S_IWUSR)) return tr("the file is read-only");
    return {};
}

namespace {

// Where the bytes for `path` go and the mode they get; empty `error` when path may be
// written.
struct Target {
    std::string path;
    mode_t mode = 0666;
    bool existed = false;
    std::string error;
};

Target resolve(const std::string& path)
{
    Target t;
    t.path = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) t.error = reason(errno);
        return t;  // missing: made new, in a folder that the temporary file tests
    }
    if (S_ISLNK(st.st_mode)) {
        if (::stat(path.c_str(), &st) != 0) {
            t.error = errno == ENOENT ? tr("a symbolic link to a missing file") : reason(errno);
            return t;
        }
        if (S_ISREG(st.st_mode)) {
            // The link stays; the file it points to is replaced, in that file's folder.
            char* real = ::realpath(path.c_str(), nullptr);
            if (!real) {
                t.error = reason(errno);
                return t;
            }
            t.path = real;
            std::free(real);
        }
    }
    if (S_ISDIR(st.st_mode)) t.error = reason(EISDIR);
    else if (!S_ISREG(st.st_mode)) t.error = tr("not a regular file");
    else t.error = replaceRefusal(st);
    t.mode = st.st_mode & 07777;
    t.existed = true;
    return t;
}

}  // namespace

std::string besideName(const std::string& target, const std::string& tag)
{
    static unsigned counter = 0;
    const std::string folder = folderOf(target);
    const std::string prefix = folder == "." && target.find('/') == std::string::npos ? "" : folder + "/";
    const std::string suffix = "." + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    // A name of the longest length the system takes still leaves room for the suffix:
    // the target's name is shortened in the temporary one.
    std::string name = nameOf(target);
    if (1 + name.size() + suffix.size() > NAME_MAX) name.resize(NAME_MAX - 1 - suffix.size());
    return prefix + "." + name + suffix;
}

namespace {

// A new, empty file beside `target`, opened for writing; -1 with errno set on failure.
int createTemporary(const std::string& target, mode_t mode, std::string& temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = besideName(target, "tmp");
        const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Writes all bytes, at the file's position or, with `offset`, there; false with errno set
// on failure.
bool writeAll(int fd, std::string_view bytes, std::optional<std::uint64_t> offset = std::nullopt)
{
    while (!bytes.empty()) {
        std::size_t n = bytes.size();
        if (faultAfter >= 0) {
            if (faultAfter == 0) {
                errno = faultError;
                return false;
            }
            n = std::min<std::size_t>(n, static_cast<std::size_t>(faultAfter));
        }
        const ssize_t written =
            offset ? ::pwrite(fd, bytes.data(), n, static_cast<off_t>(*offset)) : ::write(fd, bytes.data(), n);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        if (faultAfter >= 0) faultAfter -= written;
        if (offset) *offset += static_cast<std::uint64_t>(written);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is on disk only once the folder is: sync it too. Some file systems cannot
// sync a folder; the file itself is already safe then.
void syncFolder(const std::string& path)
{
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Ends the temporary file: synced and closed. False with errno set on failure.
bool finish(int fd)
{
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return false;
    }
    return ::close(fd) == 0;
}

// One file staged in a temporary beside its target: the temporary's path, or the error.
struct StagedFile {
    std::string temporary, target, error;
};

StagedFile stage(const std::string& path, std::string_view bytes)
{
    StagedFile s;
    const Target t = resolve(path);
    if (!t.error.empty()) {
        s.error = cannotWrite(path, t.error);
        return s;
    }
    s.target = t.path;
    const int fd = createTemporary(t.path, t.mode, s.temporary);
    if (fd < 0) {
        s.error = cannotWrite(path, reason(errno));
        return s;
    }
    // The temporary file is made with 0666 less the umask; a replaced file keeps its own.
    bool ok = !t.existed || ::fchmod(fd, t.mode) == 0;
    ok = ok && writeAll(fd, bytes);
    if (!ok) {
        const int e = errno;
        ::close(fd);
        errno = e;
    } else {
        ok = finish(fd);
    }
    if (!ok) {
        s.error = cannotWrite(path, reason(errno));
        ::unlink(s.temporary.c_str());
        s.temporary.clear();
    }
    return s;
}

}  // namespace

Status writeNewFileAt(int folder, const std::string& name, std::string_view bytes, mode_t mode)
{
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return Failure{reason(errno)};
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes);
    if (!ok) {
        const int e = errno;
        ::close(fd);
        errno = e;
    } else {
        ok = finish(fd);
    }
    if (!ok) {
        const int e = errno;
        ::unlinkat(folder, name.c_str(), 0);
        return Failure{reason(e)};
    }
    return {};
}

Status writeFile(const std::string& path, std::string_view bytes)
{
    Transaction transaction;
    if (Status added = transaction.add(path, bytes); !added) return added;
    return transaction.commit();
}

Transaction::~Transaction()
{
    for (const Staged& s : staged_) ::unlink(s.temporary.c_str());
}

Status Transaction::add(const std::string& path, std::string_view bytes)
{
    // After a commit the transaction is spent: using it again is the caller's mistake.
    assert(!done_);
    if (!error_.empty() || done_) return Failure{error_};
    StagedFile s = stage(path, bytes);
    if (!s.error.empty()) {
        error_ = s.error;
        return Failure{error_};
    }
    staged_.push_back({path, std::move(s.temporary), std::move(s.target)});
    return {};
}

// A second name for an existing file, beside it, so that it can be put back; empty
// when the file is missing or the file system gives no second names.
std::string keepOld(const std::string& target)
{
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = besideName(target, "old");
        if (::link(target.c_str(), name.c_str()) == 0) return name;
        if (errno != EEXIST) return {};
    }
    return {};
}

Status Transaction::commit()
{
    // After a commit the transaction is spent: using it again is the caller's mistake.
    assert(!done_);
    if (!error_.empty() || done_) return Failure{error_};
    done_ = true;
    // The old files keep a second name until every new one is in place: a rename that
    // fails part way (a full folder, a target that became a folder) puts them back.
    std::vector<std::string> old;
    for (const Staged& s : staged_) old.push_back(keepOld(s.target));
    std::size_t i = 0;
    for (; i < staged_.size(); ++i) {
        if (::rename(staged_[i].temporary.c_str(), staged_[i].target.c_str()) != 0) {
            error_ = cannotWrite(staged_[i].path, reason(errno));
            break;
        }
    }
    if (error_.empty()) {
        for (const Staged& s : staged_) syncFolder(s.target);
    } else {
        for (std::size_t j = 0; j < i; ++j) {
            if (!old[j].empty()) {
                ::rename(old[j].c_str(), staged_[j].target.c_str());
                old[j].clear();
            } else {
                ::unlink(staged_[j].target.c_str());
            }
        }
    }
    for (const std::string& name : old)
        if (!name.empty()) ::unlink(name.c_str());
    // What was renamed is in place or gone again; the destructor removes the rest.
    staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!error_.empty()) return Failure{error_};
    return {};
}

StreamingFile::~StreamingFile() { cancel(); }

Status StreamingFile::open(const std::string& path)
{
    cancel();
    size_ = 0;
    path_ = path;
    const Target t = resolve(path);
    if (!t.error.empty()) return Failure{cannotWrite(path, t.error)};
    target_ = t.path;
    fd_ = createTemporary(t.path, t.mode, temporary_);
    if (fd_ < 0) return Failure{cannotWrite(path, reason(errno))};
    if (t.existed && ::fchmod(fd_, t.mode) != 0) {
        Failure failure{cannotWrite(path, reason(errno))};
        cancel();
        return failure;
    }
    return {};
}

Status StreamingFile::append(std::string_view bytes) { return writeAt(size_, bytes); }

Status StreamingFile::writeAt(std::uint64_t offset, std::string_view bytes)
{
    if (fd_ < 0) return Failure{cannotWrite(path_, reason(EBADF))};
    if (!writeAll(fd_, bytes, offset)) {
        Failure failure{cannotWrite(path_, reason(errno))};
        cancel();
        return failure;
    }
    size_ = std::max<std::size_t>(size_, static_cast<std::size_t>(offset + bytes.size()));
    return {};
}

Result<std::size_t> StreamingFile::readAt(std::uint64_t offset, char* into, std::size_t size) const
{
    if (fd_ < 0) return Failure{cannotWrite(path_, reason(EBADF))};
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd_, into + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failure{cannotWrite(path_, reason(errno))};
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

Status StreamingFile::commit()
{
    if (fd_ < 0) return Failure{cannotWrite(path_, reason(EBADF))};
    const int fd = fd_;
    fd_ = -1;
    if (!finish(fd) || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Failure failure{cannotWrite(path_, reason(errno))};
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return failure;
    }
    syncFolder(target_);
    temporary_.clear();
    return {};
}

void StreamingFile::cancel()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

Status folderTakesFiles(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return Failure{reason(errno)};
    if (!S_ISDIR(st.st_mode)) return Failure{reason(ENOTDIR)};
    std::string probe;
    const int fd = createTemporary(folder + "/.entropy-simulation-probe", 0600, probe);
    if (fd < 0) {
        // A folder that exists but has no room for a new name: /proc, /sys.
        return Failure{errno == ENOENT ? tr("the folder takes no new files") : reason(errno)};
    }
    bool ok = writeAll(fd, "x");
    int e = errno;
    if (!ok) {
        ::close(fd);
    } else {
        ok = finish(fd);
        e = errno;
    }
    ::unlink(probe.c_str());
    if (!ok) return Failure{reason(e)};
    return {};
}

void failWritesAfterForTests(long long bytes, int error)
{
    faultAfter = bytes;
    faultError = error;
}

}  // namespace file_writer
