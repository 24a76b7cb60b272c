#pragma once

#include <dirent.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// What a folder holds, byte for byte: each entry by name (as bytes) with its kind and
// its contents, its device numbers or where it points; sub-folders one level deep.
using FolderSnapshot = std::map<std::string, std::string>;

inline std::string fileBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline FolderSnapshot snapshotOf(const std::string& folder, int depth = 1)
{
    FolderSnapshot entries;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return {{"", "cannot read the folder"}};
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        ::lstat(path.c_str(), &st);
        std::string what;
        if (S_ISLNK(st.st_mode)) {
            char target[PATH_MAX];
            const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
            what = "link to " + std::string(target, n > 0 ? std::size_t(n) : 0);
        } else if (S_ISDIR(st.st_mode)) {
            what = "folder";
            if (depth > 0)
                for (const auto& [sub, kind] : snapshotOf(path, depth - 1)) entries[name + "/" + sub] = kind;
        } else if (S_ISCHR(st.st_mode)) {
            what = "device " + std::to_string(major(st.st_rdev)) + "," + std::to_string(minor(st.st_rdev));
        } else if (S_ISREG(st.st_mode)) {
            what = "file " + fileBytes(path);
        } else {
            what = "other";
        }
        entries[name] = what;
    }
    ::closedir(dir);
    return entries;
}

// A character device like /dev/full (writes fail with "No space left on device"), made
// where the test may; false when it may not.
inline bool makeFullDevice(const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; }

// A small file system mounted on `folder` for as long as the object lives, where the
// test may mount one.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& folder, const char* size) : folder_(folder)
    {
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_) ::umount(folder_.c_str());
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};
