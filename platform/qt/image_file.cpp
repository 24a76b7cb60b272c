#include "platform/image_file.h"

#include "platform/palette_png.h"
#include "platform/parallel_runner.h"
#include "platform/qt/qt_pixels.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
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

// The toolkit's own encoding.
std::optional<std::string> toolkitImage(const PixelBuffer& pixels, ImageFormat format)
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

// A PNG whose image data is longer than the toolkit's share is made in pieces on several
// threads.
bool inPieces(const PixelBuffer& pixels, ImageFormat format)
{
    return format == ImageFormat::Png && palette_png::PicturePng::imageDataSize(pixels) > palette_png::toolkitLimit;
}

// The bands a picture's indexes are found in: about 128 KB of its image data each.
int bandsOf(const PixelBuffer& pixels)
{
    return int(palette_png::PicturePng::imageDataSize(pixels) / (128 * 1024) + 1);
}

// Runs the tasks side by side.
void runAll(ParallelRunner& runner, const std::vector<std::function<void()>>& tasks)
{
    runner.run(int(tasks.size()), [&](int begin, int end) {
        for (int i = begin; i < end; ++i) tasks[std::size_t(i)]();
    });
}

}  // namespace

std::vector<std::optional<std::string>> encodeImages(const std::vector<const PixelBuffer*>& pictures, ImageFormat format,
                                                     ParallelRunner& runner)
{
    const std::size_t count = pictures.size();
    std::vector<std::optional<std::string>> files(count);
    std::vector<std::unique_ptr<palette_png::PicturePng>> pngs(count);
    // First the indexes of the large pictures' bands, beside the toolkit's encoding of the others.
    std::vector<std::function<void()>> tasks;
    for (std::size_t i = 0; i < count; ++i) {
        const PixelBuffer* pixels = pictures[i];
        if (!inPieces(*pixels, format)) {
            tasks.push_back([&files, pixels, format, i] { files[i] = toolkitImage(*pixels, format); });
            continue;
        }
        auto& png = pngs[i] = std::make_unique<palette_png::PicturePng>(*pixels, bandsOf(*pixels));
        for (int b = 0; b < png->bands(); ++b) tasks.push_back([&png, b] { png->indexBand(b); });
    }
    runAll(runner, tasks);
    // One palette for each large picture, its bands' indexes into it; a picture that a
    // palette does not hold is the toolkit's to encode.
    tasks.clear();
    std::vector<std::function<void()>> deflates;
    for (std::size_t i = 0; i < count; ++i) {
        auto& png = pngs[i];
        if (!png) continue;
        if (!png->joinBands()) {
            png.reset();
            const PixelBuffer* pixels = pictures[i];
            deflates.push_back([&files, pixels, format, i] { files[i] = toolkitImage(*pixels, format); });
            continue;
        }
        for (int b = 0; b < png->bands(); ++b) tasks.push_back([&png, b] { png->mapBand(b); });
        for (int p = 0; p < png->pieces(); ++p) deflates.push_back([&png, p] { png->deflatePiece(p); });
    }
    runAll(runner, tasks);
    // Each row less the one above it, once every band is mapped.
    tasks.clear();
    for (auto& png : pngs)
        if (png)
            for (int b = 0; b < png->bands(); ++b) tasks.push_back([&png, b] { png->filterBand(b); });
    runAll(runner, tasks);
    runAll(runner, deflates);
    // The resolution the toolkit gives a picture now (it follows the screen's).
    const QImage resolution(1, 1, QImage::Format_Indexed8);
    for (std::size_t i = 0; i < count; ++i)
        if (pngs[i]) files[i] = pngs[i]->png(resolution.dotsPerMeterX(), resolution.dotsPerMeterY());
    return files;
}

int encodingThreads(const std::vector<const PixelBuffer*>& pictures, ImageFormat format, int available)
{
    // A thread for each picture the toolkit encodes and for each band of the others: the
    // bands outnumber the pieces.
    int tasks = 0;
    for (const PixelBuffer* pixels : pictures) tasks += inPieces(*pixels, format) ? bandsOf(*pixels) : 1;
    return std::clamp(tasks, 1, std::max(available, 1));
}

void prepareEncodingThread() { palette_png::prepareThread(); }

std::optional<std::string> encodeImage(const PixelBuffer& pixels, ImageFormat format)
{
    if (!inPieces(pixels, format)) return toolkitImage(pixels, format);
    ParallelRunner runner(encodingThreads({&pixels}, format, ParallelRunner::hardwareThreads()));
    return std::move(encodeImages({&pixels}, format, runner).front());
}
