// The animation encoders of a build without giflib and FFmpeg (the browser edition).
#include "platform/animation_encoder.h"
#include "platform/translation.h"

bool animationEncodingAvailable() { return false; }

std::unique_ptr<AnimationEncoder> makeAnimationEncoder(AnimationFormat, int, int, std::string& error)
{
    error = tr("recording is not available in this edition");
    return nullptr;
}

std::string mp4EncoderName() { return {}; }
