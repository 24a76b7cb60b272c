#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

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

    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    int bytesPerLine() const { return width_ * 4; }

private:
    // Pixels made without a value: the constructor fills them, a large buffer on several
    // threads, so that the pages the system gives a new buffer are taken side by side.
    struct Unfilled : std::allocator<std::uint32_t> {
        Unfilled() = default;
        template <class U>
        struct rebind {
            using other = Unfilled;
        };
        template <class U>
        void construct(U* p) noexcept
        {
            ::new (static_cast<void*>(p)) U;
        }
    };

    int width_;
    int height_;
    std::vector<std::uint32_t, Unfilled> pixels_;
};
