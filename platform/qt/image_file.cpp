#include "platform/image_file.h"

#include "platform/qt/qt_pixels.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include <cstring>
#include <optional>

namespace {

// The picture with an 8-bit palette, if it has at most 256 colours: the program's
// pictures have a handful, and a palette PNG holds the same pixels in a third of the
// data, quicker to compress.
std::optional<QImage> paletteImage(const PixelBuffer& pixels)
{
    QList<QRgb> table;
    QImage image(pixels.width(), pixels.height(), QImage::Format_Indexed8);
    if (image.isNull()) return std::nullopt;
    std::uint32_t last = 0;
    int lastIndex = -1;
    const std::size_t width = std::size_t(pixels.width());
    for (int y = 0; y < pixels.height(); ++y) {
        const std::uint32_t* row = pixels.data() + std::size_t(y) * width;
        uchar* out = image.scanLine(y);
        // Most rows of a large picture are the row above again: its indexes, as they are.
        if (y > 0 && std::memcmp(row, row - width, width * sizeof *row) == 0) {
            std::memcpy(out, image.constScanLine(y - 1), width);
            continue;
        }
        for (int x = 0; x < pixels.width(); ++x) {
            if (lastIndex < 0 || row[x] != last) {
                last = row[x];
                lastIndex = int(table.indexOf(QRgb(last)));
                if (lastIndex < 0) {
                    if (table.size() == 256) return std::nullopt;
                    lastIndex = int(table.size());
                    table.append(QRgb(last));
                }
            }
            out[x] = uchar(lastIndex);
        }
    }
    image.setColorTable(table);
    return image;
}

}  // namespace

std::optional<std::string> encodeImage(const PixelBuffer& pixels, ImageFormat format)
{
    std::optional<QImage> palette;
    if (format == ImageFormat::Png) palette = paletteImage(pixels);
    const QImage image = palette ? *palette : wrapPixels(pixels);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format == ImageFormat::Png ? "PNG" : "BMP")) return std::nullopt;
    return data.toStdString();
}
