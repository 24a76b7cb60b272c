// A shim for LD_PRELOAD that kills the process at its Nth rename, to show what a kill
// at that moment leaves: ENTROPY_KILL_AT_RENAME=N counts rename, renameat and renameat2
// together; ENTROPY_KILL_WHEN=after lets the Nth rename happen first. Each rename is
// noted on standard error as "rename N".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <dlfcn.h>
#include <unistd.h>

namespace {

int renames;

int killNow(int done)
{
    const char* at = getenv("ENTROPY_KILL_AT_RENAME");
    const char* when = getenv("ENTROPY_KILL_WHEN");
    const int after = when && strcmp(when, "after") == 0;
    return at && atoi(at) == renames && after == done;
}

void counted()
{
    ++renames;
    fprintf(stderr, "rename %d\n", renames);
    if (killNow(0)) raise(SIGKILL);
}

int ended(int result)
{
    if (killNow(1)) raise(SIGKILL);
    return result;
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to)
{
    static int (*real)(const char*, const char*);
    if (!real) real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    counted();
    return ended(real(from, to));
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    static int (*real)(int, const char*, int, const char*);
    if (!real) real = reinterpret_cast<int (*)(int, const char*, int, const char*)>(dlsym(RTLD_NEXT, "renameat"));
    counted();
    return ended(real(fromDir, from, toDir, to));
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    static int (*real)(int, const char*, int, const char*, unsigned);
    if (!real) real = reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned)>(dlsym(RTLD_NEXT, "renameat2"));
    counted();
    return ended(real(fromDir, from, toDir, to, flags));
}

}  // extern "C"
