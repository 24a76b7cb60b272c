#pragma once

#include "platform/outcome.h"
#include "platform/pixel_buffer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Where an encoder puts its file's bytes as it goes: a file that can be written at any
// place and read back (an MP4's index is moved to its front at the end).
class AnimationOutput {
public:
    virtual ~AnimationOutput() = default;
    virtual Status writeAt(std::uint64_t offset, std::string_view bytes) = 0;
    // Up to `size` bytes at `offset`: how many were read, fewer at the end.
    virtual Result<std::size_t> readAt(std::uint64_t offset, char* into, std::size_t size) = 0;
    virtual std::uint64_t size() const = 0;
};

// The bytes in memory, e.g. for comparing two files.
class MemoryOutput final : public AnimationOutput {
public:
    Status writeAt(std::uint64_t offset, std::string_view bytes) override
    {
        if (offset + bytes.size() > bytes_.size()) bytes_.resize(std::size_t(offset + bytes.size()));
        bytes_.replace(std::size_t(offset), bytes.size(), bytes);
        return {};
    }
    Result<std::size_t> readAt(std::uint64_t offset, char* into, std::size_t size) override
    {
        if (offset >= bytes_.size()) return std::size_t(0);
        return bytes_.copy(into, size, std::size_t(offset));
    }
    std::uint64_t size() const override { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Turns a sequence of pictures of one size into an animation file, written to its output
// as the pictures come. Each picture shows from its time until the next one's; the last
// until the end time given to finish(). Times are milliseconds from the first picture,
// which comes at 0, and never decrease. Not thread-safe: one thread feeds an encoder.
// The output must outlive the encoder.
class AnimationEncoder {
public:
    virtual ~AnimationEncoder() = default;

    // Fails when the picture cannot be encoded or written; the encoder is then done.
    virtual Status addFrame(const PixelBuffer& picture, std::int64_t timeMs) = 0;
    // Completes the file; fails when it cannot be completed.
    virtual Status finish(std::int64_t endMs) = 0;
};

using EncoderResult = Result<std::unique_ptr<AnimationEncoder>>;

enum class AnimationFormat { Gif, Mp4 };

// The format a file name asks for by its extension (.gif or .mp4, any case), if any.
std::optional<AnimationFormat> animationFormatOf(const std::string& path);

// Whether this build can make animations at all.
bool animationEncodingAvailable();

// Pictures of width x height (at least 1 x 1), written to `output`. Fails when the
// format's encoder cannot be set up.
EncoderResult makeAnimationEncoder(AnimationFormat format, int width, int height, AnimationOutput& output);

// The encoder that makes MP4 files here, e.g. "libx264"; empty when there is none.
std::string mp4EncoderName();
