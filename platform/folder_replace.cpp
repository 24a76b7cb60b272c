#include "platform/folder_replace.h"

#include "platform/file_writer.h"
#include "platform/translation.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace file_writer {
namespace {

// The time a second writer of the same folder waits for the first.
constexpr auto lockWait = std::chrono::seconds(60);

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string nameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string parentOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The names in an open folder, each with its lstat.
std::vector<std::pair<std::string, struct stat>> entriesOf(int folder)
{
    std::vector<std::pair<std::string, struct stat>> entries;
    const int fd = ::dup(folder);
    if (fd < 0) return entries;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return entries;
    }
    ::rewinddir(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) entries.emplace_back(name, st);
    }
    ::closedir(dir);
    return entries;
}

// Removes a folder of the writer's own making, which holds no folders: its entries, then
// itself. A folder inside it (not ours) keeps it.
void removeFolderAt(int parent, const std::string& name)
{
    const Fd folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0) return;
    for (const auto& [entry, st] : entriesOf(folder.get()))
        if (!S_ISDIR(st.st_mode)) ::unlinkat(folder.get(), entry.c_str(), 0);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// Whether `entry` is a folder that a writer of `base` made beside it (besideName with the
// tags "export-new" and "export-old") and whose process is gone.
bool isLeftover(const std::string& entry, const struct stat& st, const std::string& base)
{
    if (!S_ISDIR(st.st_mode) || entry.size() < 2 || entry[0] != '.') return false;
    for (const char* tag : {".export-new-", ".export-old-"}) {
        const std::size_t at = entry.rfind(tag);
        if (at == std::string::npos || at < 1) continue;
        const std::string stem = entry.substr(1, at - 1);
        // The name may have been shortened to fit: then the entry is as long as names go.
        if (stem != base && !(base.starts_with(stem) && entry.size() == NAME_MAX)) continue;
        const long pid = std::strtol(entry.c_str() + at + std::char_traits<char>::length(tag), nullptr, 10);
        return pid > 0 && (pid == ::getpid() || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH));
    }
    return false;
}

void removeLeftovers(int parent, const std::string& base)
{
    for (const auto& [entry, st] : entriesOf(parent))
        if (isLeftover(entry, st, base)) removeFolderAt(parent, entry);
}

// The lock of the folder's writers, on its parent, whose identity does not change when
// the folder is exchanged; false after the wait.
bool lockParent(int parent)
{
    const auto end = std::chrono::steady_clock::now() + lockWait;
    while (::flock(parent, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return true;  // no locks here: go on unlocked
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

Status writeOneByOne(const std::string& folder, const std::vector<NamedBytes>& files)
{
    Transaction transaction;
    for (const NamedBytes& f : files)
        if (Status added = transaction.add(folder + "/" + f.name, f.bytes); !added) return added;
    return transaction.commit();
}

bool exchange(int parent, const std::string& fresh, const std::string& base, bool targetEmpty)
{
    if (targetEmpty && ::renameat(parent, fresh.c_str(), parent, base.c_str()) == 0) return true;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    return ::renameat2(parent, fresh.c_str(), parent, base.c_str(), RENAME_EXCHANGE) == 0;
#else
    errno = EINVAL;
    return false;
#endif
}

}  // namespace

Status replaceFolderFiles(const std::string& folder, const std::vector<NamedBytes>& files)
{
    char* resolved = ::realpath(folder.c_str(), nullptr);
    if (!resolved) return Failure{trArgs("cannot write %1: %2", {folder, systemReason(errno)})};
    const std::string real = resolved;
    std::free(resolved);
    if (real == "/") return writeOneByOne(folder, files);
    const std::string base = nameOf(real);

    const Fd parent(::open(parentOf(real).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() < 0) return writeOneByOne(folder, files);
    if (!lockParent(parent.get()))
        return Failure{trArgs("another export is writing into %1; try again once it has finished", {folder})};
    removeLeftovers(parent.get(), base);

    const Fd target(::openat(parent.get(), base.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat targetStat {};
    if (target.get() < 0 || ::fstat(target.get(), &targetStat) != 0)
        return Failure{trArgs("cannot write %1: %2", {folder, systemReason(errno)})};

    // What the folder holds: the set's own old files, and the rest, which stays.
    std::set<std::string> names;
    for (const NamedBytes& f : files) names.insert(f.name);
    std::vector<std::pair<std::string, mode_t>> old;  // the set's files that are there, their modes
    std::vector<std::string> others;
    std::string whyNotAtOnce;
    const auto entries = entriesOf(target.get());
    for (const auto& [name, st] : entries) {
        if (names.contains(name)) {
            // Links, folders and files that may not be replaced: the one-by-one writer says why.
            if (!S_ISREG(st.st_mode) || !replaceRefusal(st).empty()) return writeOneByOne(folder, files);
            old.emplace_back(name, st.st_mode & 07777);
        } else if (S_ISDIR(st.st_mode)) {
            whyNotAtOnce = trArgs("it holds the folder '%1'", {name});
        } else {
            others.push_back(name);
        }
    }
    struct stat parentStat {};
    if (whyNotAtOnce.empty() && ::fstat(parent.get(), &parentStat) == 0 && parentStat.st_dev != targetStat.st_dev)
        whyNotAtOnce = tr("it is the top folder of a file system");
    if (whyNotAtOnce.empty() && targetStat.st_uid != ::geteuid()) whyNotAtOnce = tr("it belongs to another user");
    // Nothing of an earlier set to mix with: the files may as well come one by one.
    const auto cannotAtOnce = [&](const std::string& why) -> Status {
        if (old.empty()) return writeOneByOne(folder, files);
        return Failure{trArgs("cannot replace the files in %1 all at once: %2; they are kept as they were",
                              {folder, why})};
    };
    if (!whyNotAtOnce.empty()) return cannotAtOnce(whyNotAtOnce);

    const std::string fresh = nameOf(besideName(real, "export-new"));
    if (::mkdirat(parent.get(), fresh.c_str(), 0700) != 0)
        return cannotAtOnce(trArgs("its parent folder takes no new folder (%1)", {systemReason(errno)}));
    // Whatever fails from here on takes the fresh folder away again.
    struct FreshFolder {
        int parent;
        std::string name;
        ~FreshFolder() { removeFolderAt(parent, name); }
    } freshFolder{parent.get(), fresh};
    const Fd staging(::openat(parent.get(), fresh.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (staging.get() < 0) return cannotAtOnce(systemReason(errno));

    const mode_t umask = ::umask(0);
    ::umask(umask);
    for (const NamedBytes& f : files) {
        mode_t mode = 0666 & ~umask;
        for (const auto& [name, m] : old)
            if (name == f.name) mode = m;
        if (Status written = writeNewFileAt(staging.get(), f.name, f.bytes, mode); !written)
            return Failure{trArgs("cannot write %1: %2", {folder + "/" + f.name, written.error()})};
    }
    for (const std::string& name : others)
        if (::linkat(target.get(), name.c_str(), staging.get(), name.c_str(), 0) != 0)
            return cannotAtOnce(trArgs("'%1' cannot be given a second name (%2)", {name, systemReason(errno)}));
    if (::fchmod(staging.get(), targetStat.st_mode & 07777) != 0 || ::fsync(staging.get()) != 0)
        return cannotAtOnce(systemReason(errno));

    if (!exchange(parent.get(), fresh, base, entries.empty()))
        return cannotAtOnce(trArgs("the file system cannot exchange folders (%1)", {systemReason(errno)}));
    // The old folder now has the fresh one's name and goes with it.
    ::fsync(parent.get());
    // The process keeps working where it did: in the new folder, when it was in the old.
    struct stat here {};
    if (::stat(".", &here) == 0 && here.st_dev == targetStat.st_dev && here.st_ino == targetStat.st_ino) {
        const Fd now(::openat(parent.get(), base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (now.get() >= 0) (void)::fchdir(now.get());
    }
    return {};
}

}  // namespace file_writer
