#include "platform/image_file.h"

#include "platform/file_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

bool encodeImage(const PixelBuffer& pixels, ImageFormat format, std::string& bytes)
{
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), pixels.width(), pixels.height(),
                       pixels.bytesPerLine(), QImage::Format_RGB32);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format == ImageFormat::Png ? "PNG" : "BMP")) return false;
    bytes = data.toStdString();
    return true;
}

bool saveImageFile(const PixelBuffer& pixels, const std::string& path, ImageFormat format,
                   std::string& error)
{
    std::string bytes;
    if (!encodeImage(pixels, format, bytes)) {
        error = "cannot encode the picture for " + path;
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
