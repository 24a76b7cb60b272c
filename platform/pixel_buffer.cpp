#include "platform/pixel_buffer.h"

#include "platform/parallel_runner.h"

#include <algorithm>
#include <cassert>

PixelRect PixelRect::united(const PixelRect& o) const
{
    if (isEmpty())
        return o;
    if (o.isEmpty())
        return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

PixelRect PixelRect::intersected(const PixelRect& o) const
{
    PixelRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    return r.isEmpty() ? PixelRect{} : r;
}

PixelBuffer::PixelBuffer(int width, int height, std::uint32_t fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0))
{
    const std::size_t size = std::size_t(width_) * std::size_t(height_);
    pixels_.resize(size);
    // A thread for each 1 MB or so: the first touch of each page of a new buffer is the
    // cost, and the system serves the threads' pages at once.
    constexpr std::size_t pixelsAThread = 256 * 1024;
    const int threads = int(std::min<std::size_t>(std::size_t(ParallelRunner::hardwareThreads()), size / pixelsAThread));
    if (threads <= 1) {
        std::fill(pixels_.begin(), pixels_.end(), fill);
        return;
    }
    ParallelRunner runner(threads);
    std::uint32_t* pixels = pixels_.data();
    runner.run(threads, [=](int begin, int end) {
        std::fill(pixels + size * std::size_t(begin) / std::size_t(threads), pixels + size * std::size_t(end) / std::size_t(threads), fill);
    });
}

std::uint32_t PixelBuffer::pixel(int x, int y) const
{
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}

void PixelBuffer::setPixel(int x, int y, std::uint32_t argb)
{
    if (x >= 0 && x < width_ && y >= 0 && y < height_)
        pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = argb;
}

void PixelBuffer::fill(const PixelRect& r, std::uint32_t argb)
{
    const PixelRect c = r.intersected(bounds());
    for (int y = c.top; y <= c.bottom; ++y)
        fillRow(y, c.left, c.right, argb);
}

void PixelBuffer::fillRow(int y, int x1, int x2, std::uint32_t argb)
{
    if (y < 0 || y >= height_)
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width_ - 1);
    if (x2 < x1)
        return;
    auto row = pixels_.begin() + std::ptrdiff_t(y) * width_;
    std::fill(row + x1, row + x2 + 1, argb);
}
