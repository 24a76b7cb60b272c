/*
 * Encodes pictures as PNG and checks the bytes by taking them apart again: Qt decodes the pixels,
 * a small chunk reader exposes the file's structure, and zlib unpacks the image data. The pictures
 * are drawn by formula with a chosen number of colours, which decides between palette and RGB
 * output. Heights follow from palette_png::toolkitLimit, so that cases fall at and beyond the size
 * where encoding changes to pieces. The last test compares encoding in a group with encoding one
 * at a time.
 */
#include "platform/image_file.h"
#include "platform/palette_png.h"
#include "platform/parallel_runner.h"

#include <QImage>

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Byte 25 of a PNG, in its header chunk: 2 for RGB, 3 for a palette.
int pngColourType(const std::string& bytes) { return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1; }

// Gives an empty text when the file decodes to the same pixels, otherwise the first place that
// differs, so a failed check prints it. Format_RGB32 reads back with alpha 0xFF, so the pictures
// compared here must be opaque.
std::string decodingDifference(const std::string& bytes, const PixelBuffer& pixels)
{
    const QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "PNG")
                               .convertToFormat(QImage::Format_RGB32);
    // Bytes that do not decode give a null image of size 0 by 0, which ends here too.
    if (decoded.size() != QSize(pixels.width(), pixels.height())) return "another size";
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (decoded.pixel(x, y) != pixels.pixel(x, y)) return "pixel " + std::to_string(x) + ", " + std::to_string(y);
    return "";
}

struct Chunk {
    std::string type;
    std::string data;
};

std::vector<Chunk> chunksOf(const std::string& png)
{
    std::vector<Chunk> chunks;
    // After the 8 signature bytes each chunk has a 4-byte length, a 4-byte type, its data and a
    // 4-byte checksum, hence 12 bytes besides the data. The checksum is skipped, not verified.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::size_t length = 0;
        // The length is big-endian: bytes 0, 0, 32, 0 give 32 << 8 = 8192.
        for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(png[at + std::size_t(i)]);
        chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

// The image data of a PNG: its IDAT chunks' bytes, one zlib stream.
std::string imageData(const std::vector<Chunk>& chunks)
{
    std::string data;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT") data += c.data;
    return data;
}

// A picture of `colours` colours whose rows repeat in runs of five and whose lower rows
// bring colours of their own, in another order than the rows above.
PixelBuffer bandedPicture(int width, int height, int colours)
{
    PixelBuffer pixels(width, height);
    for (int y = 0; y < height; ++y) {
        // The number of colours in use grows from 2 in the top row to `colours` in the bottom one.
        // With 12 colours and 40 rows, row 20 has 2 + 200 / 39 = 7. The max keeps a one-row
        // picture from dividing by zero.
        const int shown = 2 + (colours - 2) * y / std::max(1, height - 1);
        for (int x = 0; x < width; ++x) {
            // A colour is three pixels wide and moves on by one per band of five rows; odd bands
            // count backwards. At x = 6, y = 25 with 8 colours shown, 2 + 5 = 7 becomes 8 - 1 - 7
            // = 0.
            const int n = (y / 5 % 2 ? shown - 1 - (x / 3 + y / 5) % shown : (x / 3 + y / 5) % shown);
            // Colour 256 carries from green into red, so 257 colours stay distinct.
            pixels.setPixel(x, y, 0xFF000000u | std::uint32_t(n) << 8 | std::uint32_t(n * 37 % 256));
        }
    }
    return pixels;
}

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
                // The 1200 pixels are enough for all 257 colours to occur.
                const int n = (y * pixels.width() + x) % c.colours;
                // Odd numbers get 0x800000 more, so red jumps between neighbours: n = 3 gives
                // 0xFFC00309.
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

// A picture whose image data is longer than the toolkit's share is deflated in pieces on
// several threads: the same pixels, and the same chunks as the toolkit writes but the
// image data's stream; a picture of the toolkit's share is the toolkit's file, its image
// data zlib's one stream.
TEST(ImageEncoding, LargePngKeepsEveryPixelAndTheToolkitsChunks)
{
    const int width = 1023;  // 1024 bytes a row with the filter byte
    const int toolkitRows = int(palette_png::toolkitLimit / 1024);
    const struct {
        const char* name;
        int height;
        int colours;
        int colourType;
    } cases[] = {{"the toolkit's share", toolkitRows, 12, 3},
                 {"a row more", toolkitRows + 1, 12, 3},
                 {"pieces, many colours", 3 * toolkitRows + 17, 256, 3},
                 {"257 colours", 2 * toolkitRows, 257, 2}};
    const PixelBuffer small = bandedPicture(width, 40, 12);
    const std::vector<Chunk> toolkits = chunksOf(*encodeImage(small, ImageFormat::Png));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelBuffer pixels = bandedPicture(width, c.height, c.colours);
        const std::optional<std::string> png = encodeImage(pixels, ImageFormat::Png);
        ASSERT_TRUE(png);
        EXPECT_EQ(pngColourType(*png), c.colourType);
        EXPECT_EQ(decodingDifference(*png, pixels), "");
        // An RGB file need not have the PLTE chunk that the checks below expect in second place.
        if (c.colourType != 3) continue;

        const std::vector<Chunk> chunks = chunksOf(*png);
        ASSERT_GE(chunks.size(), 5u);
        EXPECT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(chunks[0].data.substr(8), toolkits[0].data.substr(8));  // all but the size
        EXPECT_EQ(chunks[1].type, "PLTE");
        EXPECT_EQ(chunks[1].data.size(), 3u * unsigned(c.colours));
        if (c.colours == 12) {
            // Six bytes are two colours, the ones the top row shows at any height. Where later
            // colours first appear depends on the height, so they are not compared.
            EXPECT_EQ(chunks[1].data.substr(0, 6), toolkits[1].data.substr(0, 6));  // the colours in the order they come
        }
        EXPECT_EQ(chunks[2].type, "pHYs");
        EXPECT_EQ(chunks[2].data, toolkits[2].data);
        for (std::size_t i = 3; i + 1 < chunks.size(); ++i) {
            EXPECT_EQ(chunks[i].type, "IDAT");
            // The last IDAT, just before IEND, may be shorter than the rest.
            if (i + 2 < chunks.size()) {
                EXPECT_EQ(chunks[i].data.size(), 8192u);
            }
        }
        EXPECT_EQ(chunks.back().type, "IEND");

        const std::string stream = imageData(chunks);
        std::string rows(palette_png::PicturePng::imageDataSize(pixels), '\0');
        uLongf length = uLongf(rows.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &length, reinterpret_cast<const Bytef*>(stream.data()),
                             uLong(stream.size())),
                  Z_OK);
        std::string single(compressBound(length), '\0');
        uLongf singleLength = uLongf(single.size());
        ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(single.data()), &singleLength, reinterpret_cast<const Bytef*>(rows.data()),
                            length, 6),
                  Z_OK);
        single.resize(singleLength);
        // Checked both ways: the streams must match at the limit and differ beyond it, which shows
        // that the pieces were really used.
        EXPECT_EQ(stream == single, c.height == toolkitRows);
    }
}

// Pictures encoded together are each the file encodeImage makes of it alone.
TEST(ImageEncoding, PicturesEncodedTogetherAreTheFilesEncodedAlone)
{
    const int toolkitRows = int(palette_png::toolkitLimit / 1024);
    const std::vector<PixelBuffer> pictures{bandedPicture(1023, 2 * toolkitRows + 3, 7), bandedPicture(300, 200, 5),
                                            bandedPicture(1023, toolkitRows + 9, 257), bandedPicture(2047, toolkitRows, 30)};
    std::vector<const PixelBuffer*> all;
    for (const PixelBuffer& p : pictures) all.push_back(&p);
    for (const int threads : {1, 4}) {
        ParallelRunner runner(threads);
        const std::vector<std::optional<std::string>> files = encodeImages(all, ImageFormat::Png, runner);
        ASSERT_EQ(files.size(), pictures.size());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            ASSERT_TRUE(files[i]) << i;
            EXPECT_TRUE(*files[i] == *encodeImage(pictures[i], ImageFormat::Png)) << "picture " << i << ", " << threads << " threads";
        }
    }
}

}  // namespace
