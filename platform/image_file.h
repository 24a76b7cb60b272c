#pragma once

#include "platform/pixel_buffer.h"

#include <string>

enum class ImageFormat { Png, Bmp };

// The picture as the bytes of an image file; false when it cannot be encoded.
bool encodeImage(const PixelBuffer& pixels, ImageFormat format, std::string& bytes);

// Writes a picture or a text through the file writer (platform/file_writer.h): whole or
// not at all. On failure `error` says which file and why.
bool saveImageFile(const PixelBuffer& pixels, const std::string& path, ImageFormat format,
                   std::string& error);
bool saveTextFile(const std::string& text, const std::string& path, std::string& error);
