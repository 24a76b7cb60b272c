#include "platform/image_file.h"

#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

// In the browser the files live in the program's own in-memory file system; the user gets
// pictures and data as downloads (cp_file_offer.cpp).
namespace {

bool writeWhole(const std::string& data, const std::string& path, std::string& error)
{
    const std::string temporary = path + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void append(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
}

}  // namespace

bool saveImageFile(const PixelBuffer& pixels, const std::string& path, ImageFormat format, std::string& error)
{
    std::vector<unsigned char> rgb(std::size_t(pixels.width()) * pixels.height() * 3);
    unsigned char* out = rgb.data();
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const std::uint32_t p = pixels.pixel(x, y);
            *out++ = static_cast<unsigned char>(p >> 16);
            *out++ = static_cast<unsigned char>(p >> 8);
            *out++ = static_cast<unsigned char>(p);
        }
    std::string data;
    const int ok = format == ImageFormat::Png
        ? stbi_write_png_to_func(append, &data, pixels.width(), pixels.height(), 3, rgb.data(), pixels.width() * 3)
        : stbi_write_bmp_to_func(append, &data, pixels.width(), pixels.height(), 3, rgb.data());
    if (!ok) {
        error = "cannot encode the picture for " + path;
        return false;
    }
    return writeWhole(data, path, error);
}

bool saveTextFile(const std::string& text, const std::string& path, std::string& error)
{
    return writeWhole(text, path, error);
}
