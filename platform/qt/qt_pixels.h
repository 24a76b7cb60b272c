#pragma once

#include "platform/pixel_buffer.h"

#include <QImage>

// A pixel buffer seen as an image without copying: 0xFFRRGGBB is the toolkit's RGB32,
// the format of the window system's backing store on 24- and 32-bit displays, so that
// showing a canvas converts nothing. The image is valid while the buffer is unchanged in size.
inline QImage wrapPixels(const PixelBuffer& pixels)
{
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), pixels.width(), pixels.height(),
                  pixels.bytesPerLine(), QImage::Format_RGB32);
}

// The same, writable, for drawing text into the buffer.
inline QImage wrapPixels(PixelBuffer& pixels)
{
    return QImage(reinterpret_cast<uchar*>(pixels.data()), pixels.width(), pixels.height(), pixels.bytesPerLine(),
                  QImage::Format_RGB32);
}
