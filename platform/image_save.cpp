#include "platform/image_file.h"

#include "platform/file_writer.h"
#include "platform/translation.h"

// Built into each backend's library (not cp_core): it calls the backend's encodeImage,
// and the core archive comes after the backend's on the link line.

Result<std::string> encodeImageFor(const PixelBuffer& pixels, ImageFormat format, const std::string& path)
{
    std::optional<std::string> bytes = encodeImage(pixels, format);
    if (!bytes) return Failure{trArgs("cannot encode the picture for %1", {path})};
    return std::move(*bytes);
}

Status saveImageFile(const PixelBuffer& pixels, const std::string& path, ImageFormat format)
{
    const Result<std::string> bytes = encodeImageFor(pixels, format, path);
    if (!bytes) return bytes.status();
    return file_writer::writeFile(path, *bytes);
}

Status saveTextFile(const std::string& text, const std::string& path) { return file_writer::writeFile(path, text); }
