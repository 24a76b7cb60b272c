#pragma once

#include "platform/outcome.h"
#include "platform/pixel_buffer.h"

#include <optional>
#include <string>
#include <vector>

class ParallelRunner;

enum class ImageFormat { Png, Bmp };

// The picture as the bytes of an image file; nothing when it cannot be encoded (the
// caller names the file it was for).
std::optional<std::string> encodeImage(const PixelBuffer& pixels, ImageFormat format);

// Several pictures as the bytes of image files, each what encodeImage gives, encoded side
// by side on the runner's threads (a large picture on several of them).
std::vector<std::optional<std::string>> encodeImages(const std::vector<const PixelBuffer*>& pictures, ImageFormat format,
                                                     ParallelRunner& runner);
// The threads encodeImages can keep busy with these pictures, at most `available`.
int encodingThreads(const std::vector<const PixelBuffer*>& pictures, ImageFormat format, int available);
// What an encoding thread keeps from picture to picture (its encoder's memory), made at
// once: a runner's workers call it as they start (ParallelRunner's atStart), so that the
// pictures find it made.
void prepareEncodingThread();

// The picture as the bytes of an image file for `path`; the failure names the file.
Result<std::string> encodeImageFor(const PixelBuffer& pixels, ImageFormat format, const std::string& path);

// Writes a picture or a text through the file writer (platform/file_writer.h): whole or
// not at all. The failure says which file and why.
Status saveImageFile(const PixelBuffer& pixels, const std::string& path, ImageFormat format);
Status saveTextFile(const std::string& text, const std::string& path);
