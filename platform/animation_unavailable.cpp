// The animation encoders of a build without giflib and FFmpeg (the browser edition).
#include "platform/animation_encoder.h"
#include "platform/translation.h"

bool animationEncodingAvailable() { return false; }

EncoderResult makeAnimationEncoder(AnimationFormat, int, int)
{
    return Failure{tr("recording is not available in this edition")};
}

std::string mp4EncoderName() { return {}; }
