#include "platform/image_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QString>

namespace {

// QSaveFile writes into a temporary file beside the target and renames it on commit.
bool writeWhole(const QByteArray& data, const std::string& path, std::string& error)
{
    const QString target = QString::fromStdString(path);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    // The data sit in the file's buffer until flushed, and a short write while flushing
    // (disk full) is not reported by commit(): flush and check it here.
    if (file.write(data) != data.size() || !file.flush()) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace

bool saveImageFile(const PixelBuffer& pixels, const std::string& path, ImageFormat format,
                   std::string& error)
{
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), pixels.width(), pixels.height(),
                       pixels.bytesPerLine(), QImage::Format_RGB32);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format == ImageFormat::Png ? "PNG" : "BMP")) {
        error = "cannot encode the picture for " + path;
        return false;
    }
    return writeWhole(data, path, error);
}

bool saveTextFile(const std::string& text, const std::string& path, std::string& error)
{
    return writeWhole(QByteArray::fromStdString(text), path, error);
}
