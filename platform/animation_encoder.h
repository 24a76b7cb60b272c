#pragma once

#include "platform/outcome.h"
#include "platform/pixel_buffer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Turns a sequence of pictures of one size into the bytes of an animation file. Each
// picture shows from its time until the next one's; the last until the end time given
// to finish(). Times are milliseconds from the first picture, which comes at 0, and
// never decrease. Not thread-safe: one thread feeds an encoder.
class AnimationEncoder {
public:
    virtual ~AnimationEncoder() = default;

    // Fails when the picture cannot be encoded; the encoder is then done.
    virtual Status addFrame(const PixelBuffer& picture, std::int64_t timeMs) = 0;
    // The whole file's bytes; fails when it cannot be completed.
    virtual Result<std::string> finish(std::int64_t endMs) = 0;
};

using EncoderResult = Result<std::unique_ptr<AnimationEncoder>>;

enum class AnimationFormat { Gif, Mp4 };

// The format a file name asks for by its extension (.gif or .mp4, any case), if any.
std::optional<AnimationFormat> animationFormatOf(const std::string& path);

// Whether this build can make animations at all.
bool animationEncodingAvailable();

// Pictures of width x height (at least 1 x 1). Fails when the format's encoder cannot be
// set up.
EncoderResult makeAnimationEncoder(AnimationFormat format, int width, int height);

// The encoder that makes MP4 files here, e.g. "libx264"; empty when there is none.
std::string mp4EncoderName();
