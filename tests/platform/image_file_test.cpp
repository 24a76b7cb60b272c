#include "platform/image_file.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Byte 25 of a PNG, in its header chunk: 2 for RGB, 3 for a palette.
int pngColourType(const std::string& bytes) { return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1; }

TEST(ImageEncoding, PngKeepsEveryPixelWithAPaletteWhereTheColoursFitOne)
{
    const struct {
        const char* name;
        int colours;
        int colourType;
    } cases[] = {{"one colour", 1, 3}, {"five colours", 5, 3}, {"256 colours", 256, 3}, {"257 colours", 257, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer pixels(40, 30);
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const int n = (y * pixels.width() + x) % c.colours;
                pixels.setPixel(x, y, 0xFF400000u + std::uint32_t(n * 0x000103 + (n & 1) * 0x800000));
            }
        const std::optional<std::string> png = encodeImage(pixels, ImageFormat::Png);
        ASSERT_TRUE(png);
        const std::string& bytes = *png;
        EXPECT_EQ(pngColourType(bytes), c.colourType);

        const QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "PNG")
                                   .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(decoded.size(), QSize(pixels.width(), pixels.height()));
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                ASSERT_EQ(decoded.pixel(x, y), pixels.pixel(x, y)) << x << ", " << y;
    }
}

}  // namespace
