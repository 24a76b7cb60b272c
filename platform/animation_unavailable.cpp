// The animation encoders of a build without giflib and FFmpeg (the browser edition).
#include "platform/animation_encoder.h"
#include "platform/termination_signals.h"
#include "platform/translation.h"

bool animationEncodingAvailable() { return false; }

EncoderResult makeAnimationEncoder(AnimationFormat, int, int, AnimationOutput&)
{
    return Failure{tr("recording is not available in this edition")};
}

std::string mp4EncoderName() { return {}; }

// Nothing here is recorded, so no signal is caught for it.
namespace termination {
void catchSignals(void (*)(int)) {}
bool handleTerminationSignal() { return false; }
void endBySignal(int) { __builtin_trap(); }
int wakeDescriptor() { return -1; }
void setWatcher(void (*)(int)) {}
}  // namespace termination
