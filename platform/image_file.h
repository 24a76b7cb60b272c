#pragma once

#include "platform/pixel_buffer.h"

#include <string>

// Writes a picture or a text to a file so that the file appears whole or not at all:
// the data go to a temporary file in the same folder, which is then renamed over the
// target. On failure the target is left as it was and `error` says why.
enum class ImageFormat { Png, Bmp };

bool saveImageFile(const PixelBuffer& pixels, const std::string& path, ImageFormat format,
                   std::string& error);
bool saveTextFile(const std::string& text, const std::string& path, std::string& error);
