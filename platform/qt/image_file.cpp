#include "platform/image_file.h"

#include "platform/file_writer.h"
#include "platform/qt/qt_pixels.h"

#include <QBuffer>
#include <QByteArray>

bool encodeImage(const PixelBuffer& pixels, ImageFormat format, std::string& bytes)
{
    const QImage image = wrapPixels(pixels);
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
