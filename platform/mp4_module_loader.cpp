#include "platform/mp4_module.h"
#include "platform/translation.h"

#include "build_info.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <vector>

namespace {

std::mutex moduleMutex;
const Mp4Module* loadedModule = nullptr;
std::string testDirectory;

// The folder of the running program's file, symbolic links resolved; empty if unknown.
std::string programDirectory()
{
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || std::size_t(n) >= path.size()) return {};
    path.resize(std::size_t(n));
    return path.substr(0, path.rfind('/') + 1);
}

// Where the module may be, in order: beside the program (the build tree), then the
// private library folder of the installed package, both found from the program's own
// file, never from the environment or the current folder.
std::vector<std::string> candidatePaths()
{
    if (!testDirectory.empty()) return {testDirectory + "/" + mp4ModuleFileName};
    const std::string program = programDirectory();
    if (program.empty()) return {};
    const std::filesystem::path installed = std::filesystem::path(program) / privateLibraryFromProgram / mp4ModuleFileName;
    return {program + mp4ModuleFileName, installed.lexically_normal().string()};
}

bool isFile(const std::string& path)
{
    struct stat s {};
    return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

const char* translate(const char* english) { return tr(english); }

}  // namespace

Result<const Mp4Module*> loadMp4Module()
{
    const std::lock_guard lock(moduleMutex);
    if (loadedModule) return loadedModule;
    const std::vector<std::string> paths = candidatePaths();
    for (const std::string& path : paths) {
        if (!isFile(path)) continue;
        // Never closed: the encoders it made may outlive any caller.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            return Failure{trArgs("MP4 video cannot be made: its encoder module cannot be loaded (%1)",
                                  {why ? why : path})};
        }
        using Entry = const Mp4Module* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(handle, ENTROPY_MP4_MODULE_ENTRY));
        const Mp4Module* module = entry ? entry() : nullptr;
        if (!module || module->version != mp4ModuleVersion) {
            return Failure{trArgs(
                "MP4 video cannot be made: the encoder module %1 belongs to another version of the program", {path})};
        }
        loadedModule = module;
        return module;
    }
    return Failure{trArgs("MP4 video cannot be made: its encoder module %1 is not installed",
                          {paths.empty() ? std::string(mp4ModuleFileName) : paths.back()})};
}

void useModulesFrom(const std::string& directory)
{
    const std::lock_guard lock(moduleMutex);
    testDirectory = directory;
    loadedModule = nullptr;
}

EncoderResult makeMp4Encoder(int width, int height, AnimationOutput& output)
{
    const Result<const Mp4Module*> module = loadMp4Module();
    if (!module) return Failure{module.error()};
    return (*module)->makeEncoder(width, height, output, translate);
}

std::string mp4EncoderName()
{
    const Result<const Mp4Module*> module = loadMp4Module();
    return module ? (*module)->encoderName() : std::string();
}
