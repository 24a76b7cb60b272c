#include "platform/image_file.h"

#include "platform/file_writer.h"
#include "platform/translation.h"

// Built into each backend's library (not cp_core): it calls the backend's encodeImage,
// and the core archive comes after the backend's on the link line.

bool saveImageFile(const PixelBuffer& pixels, const std::string& path, ImageFormat format,
                   std::string& error)
{
    std::string bytes;
    if (!encodeImage(pixels, format, bytes)) {
        error = trArgs("cannot encode the picture for %1", {path});
        return false;
    }
    error = file_writer::writeFile(path, bytes);
    return error.empty();
}

bool saveTextFile(const std::string& text, const std::string& path, std::string& error)
{
    error = file_writer::writeFile(path, text);
    return error.empty();
}
