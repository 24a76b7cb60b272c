#pragma once

#include "platform/white_pages.h"

#include <cstddef>
#include <cstdint>

// An inclusive rectangle of pixels; empty when right < left or bottom < top.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool isEmpty() const { return right < left || bottom < top; }
    int width() const { return isEmpty() ? 0 : right - left + 1; }
    int height() const { return isEmpty() ? 0 : bottom - top + 1; }
    PixelRect united(const PixelRect& o) const;
    PixelRect intersected(const PixelRect& o) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A retained image of 0xFFRRGGBB pixels, row by row from the top-left pixel.
class PixelBuffer {
public:
    static constexpr std::uint32_t white = 0xFFFFFFFFu;  // a new buffer's pixels unless told

    PixelBuffer(int width, int height, std::uint32_t fill = white);

    int width() const { return width_; }
    int height() const { return height_; }
    PixelRect bounds() const { return {0, 0, width_ - 1, height_ - 1}; }

    std::uint32_t pixel(int x, int y) const;  // precondition: inside
    void setPixel(int x, int y, std::uint32_t argb);  // clipped
    void fill(const PixelRect& r, std::uint32_t argb);  // clipped
    void fillRow(int y, int x1, int x2, std::uint32_t argb);  // clipped, x1 <= x2

    std::uint32_t* data() { return pixels_.get(); }
    const std::uint32_t* data() const { return pixels_.get(); }
    int bytesPerLine() const { return width_ * 4; }

    PixelBuffer(const PixelBuffer& o);
    PixelBuffer& operator=(const PixelBuffer& o);
    PixelBuffer(PixelBuffer&& o) noexcept;  // leaves o empty, 0 by 0
    PixelBuffer& operator=(PixelBuffer&& o) noexcept;

private:
    std::size_t size() const { return std::size_t(width_) * std::size_t(height_); }

    int width_;
    int height_;
    white_pages::Array<std::uint32_t> pixels_;  // a large white buffer's from the pages made ahead
};
