#pragma once

#include "platform/animation_encoder.h"

#include <memory>
#include <string>

// The MP4 encoder is a module of its own, linked against FFmpeg's libraries, which the
// program loads at its first MP4 recording: FFmpeg and what it pulls in (well over a
// hundred libraries) would otherwise be loaded and bound at every start. The module and
// the program are built together; this is what they share.

// The module's file: beside the program in the build tree, in the package's private
// library folder when installed.
inline constexpr const char* mp4ModuleFileName = "entropy-simulation-mp4.so";
// Raised whenever Mp4Module changes, so that a module of another build is refused.
inline constexpr int mp4ModuleVersion = 3;

struct Mp4Module {
    int version;
    // An encoder of pictures of width x height into `output`; fails when none can be set
    // up. `translate` gives the program's texts in the user's language.
    EncoderResult (*makeEncoder)(int width, int height, AnimationOutput& output, const char* (*translate)(const char*));
    // The FFmpeg encoder the module uses, e.g. "libx264"; empty when there is none.
    std::string (*encoderName)();
};

// The one symbol the module exports.
#define ENTROPY_MP4_MODULE_ENTRY "entropySimulationMp4Module"
extern "C" const Mp4Module* entropySimulationMp4Module();

// The module, loaded on the first call; fails (in the user's language) when it is missing
// or cannot be loaded. A module once loaded stays for the process.
Result<const Mp4Module*> loadMp4Module();

// Where loadMp4Module() looks from now on instead of the program's own folders: for the
// programs of the build tree that do not run beside the program (tests, benchmarks).
void useModulesFrom(const std::string& directory);
