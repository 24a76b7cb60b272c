/*
 * Encodes pixel buffers as PNG or BMP bytes in memory. encodeImage packs the pixels into 3-byte
 * RGB, and stb_image_write passes its output to append, which gathers it in a string. encodeImages
 * does this for one picture after another.
 */
#include "platform/image_file.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

void append(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
}

}  // namespace

std::optional<std::string> encodeImage(const PixelBuffer& pixels, ImageFormat format)
{
    std::vector<unsigned char> rgb(std::size_t(pixels.width()) * pixels.height() * 3);
    unsigned char* out = rgb.data();
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            // The top byte is dropped: 0xFF336699 becomes 0x33, 0x66, 0x99.
            const std::uint32_t p = pixels.pixel(x, y);
            *out++ = static_cast<unsigned char>(p >> 16);
            *out++ = static_cast<unsigned char>(p >> 8);
            *out++ = static_cast<unsigned char>(p);
        }
    std::string bytes;
    // Only the PNG writer takes a row stride, in bytes: a picture 10 pixels wide has rows of 30,
    // with no padding.
    const int ok = format == ImageFormat::Png
        ? stbi_write_png_to_func(append, &bytes, pixels.width(), pixels.height(), 3, rgb.data(), pixels.width() * 3)
        : stbi_write_bmp_to_func(append, &bytes, pixels.width(), pixels.height(), 3, rgb.data());
    if (ok == 0) return std::nullopt;
    return bytes;
}

std::vector<std::optional<std::string>> encodeImages(const std::vector<const PixelBuffer*>& pictures, ImageFormat format,
                                                     ParallelRunner&)
{
    // The browser edition has one thread.
    std::vector<std::optional<std::string>> files;
    // A failed picture leaves nullopt in its place, so the results keep the order of pictures.
    for (const PixelBuffer* pixels : pictures) files.push_back(encodeImage(*pixels, format));
    return files;
}

int encodingThreads(const std::vector<const PixelBuffer*>&, ImageFormat, int) { return 1; }

void prepareEncodingThread() {}
