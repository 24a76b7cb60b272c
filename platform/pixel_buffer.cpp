/*
 * Stores a picture as one row-by-row array of 32-bit pixels and fills rectangles of it. Rectangles
 * include their right and bottom edges. Fills are clipped to the buffer, then written row by row
 * through fillRow(), with large ones split among the fill threads. Copies own separate pixels,
 * while a move leaves its source 0 x 0.
 */
#include "platform/pixel_buffer.h"

#include "platform/fill_threads.h"

#include <algorithm>
#include <cassert>
#include <utility>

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
    // Rectangles that do not meet give crossed edges: columns 0..3 and 5..9 give left 5, right 3.
    // Such results become the default rectangle.
    PixelRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    return r.isEmpty() ? PixelRect{} : r;
}

PixelBuffer::PixelBuffer(int width, int height, std::uint32_t colour)
    : width_(std::max(width, 0)), height_(std::max(height, 0))
{
    // A large white buffer takes pages made white ahead, where there are any.
    constexpr std::size_t takesMadePages = 64 * 1024;
    pixels_ = white_pages::array<std::uint32_t>(size(), colour == white && size() >= takesMadePages);
    // Pages made ahead are white already, so only other memory is filled here.
    if (!white_pages::madeAhead(pixels_)) fill(bounds(), colour);
}

PixelBuffer::PixelBuffer(const PixelBuffer& o)
    : width_(o.width_), height_(o.height_), pixels_(white_pages::array<std::uint32_t>(o.size(), false))
{
    std::copy(o.pixels_.get(), o.pixels_.get() + size(), pixels_.get());
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& o)
{
    // The copy is complete before the move replaces anything, so a failed allocation leaves this
    // buffer as it was.
    if (this != &o) *this = PixelBuffer(o);
    return *this;
}

PixelBuffer::PixelBuffer(PixelBuffer&& o) noexcept
    : width_(std::exchange(o.width_, 0)), height_(std::exchange(o.height_, 0)), pixels_(std::move(o.pixels_))
{
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& o) noexcept
{
    width_ = std::exchange(o.width_, 0);
    height_ = std::exchange(o.height_, 0);
    pixels_ = std::move(o.pixels_);
    return *this;
}

std::uint32_t PixelBuffer::pixel(int x, int y) const
{
    // Coordinates outside are the caller's error here, whereas setPixel() ignores them.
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
    // A large area on the fill threads, some rows each: the system serves the pages of a
    // new buffer to the threads at once, and the memory takes more than one writer.
    constexpr std::size_t sharedFrom = 256 * 1024;
    ParallelRunner* threads = std::size_t(c.width()) * std::size_t(c.height()) >= sharedFrom ? fill_threads::pool() : nullptr;
    if (!threads) {
        for (int y = c.top; y <= c.bottom; ++y) fillRow(y, c.left, c.right, argb);
        return;
    }
    // Blocks count from 0 and exclude their end, hence the offset by c.top. No row falls into two
    // blocks, and run() returns only when all are written.
    threads->run(c.height(), [this, c, argb](int begin, int end) {
        for (int y = c.top + begin; y < c.top + end; ++y) fillRow(y, c.left, c.right, argb);
    });
}

void PixelBuffer::fillRow(int y, int x1, int x2, std::uint32_t argb)
{
    if (y < 0 || y >= height_)
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width_ - 1);
    if (x2 < x1)
        return;
    std::uint32_t* row = pixels_.get() + std::ptrdiff_t(y) * width_;
    // x2 is included, hence the + 1: columns -3..4 are clipped to 0..4, five pixels.
    std::fill(row + x1, row + x2 + 1, argb);
}
