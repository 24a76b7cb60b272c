#pragma once

#include <cstdint>

// An RGB colour, or no colour at all (a transparent text background).
class CPColor {
public:
    constexpr CPColor() = default;  // no colour
    constexpr CPColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
        : argb_(0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b) {}

    // Colour index 0..15 of the 16-colour table (the names in cpcolor); -1 is no colour.
    static CPColor toRGB(int index);

    constexpr bool isNone() const { return argb_ == 0; }
    constexpr std::uint8_t red() const { return (argb_ >> 16) & 0xFF; }
    constexpr std::uint8_t green() const { return (argb_ >> 8) & 0xFF; }
    constexpr std::uint8_t blue() const { return argb_ & 0xFF; }
    // 0xFFRRGGBB, or 0 for no colour.
    constexpr std::uint32_t argb() const { return argb_; }

    friend constexpr bool operator==(const CPColor&, const CPColor&) = default;

private:
    std::uint32_t argb_ = 0;
};

// The indices of the 16-colour table. The dark shades are 191, light grey 192 and dark
// grey 128; the light ones 255.
namespace cpcolor {
inline constexpr int none = -1;
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int brown = 6;
inline constexpr int lightGray = 7;
inline constexpr int darkGray = 8;
inline constexpr int lightBlue = 9;
inline constexpr int lightGreen = 10;
inline constexpr int lightCyan = 11;
inline constexpr int lightRed = 12;
inline constexpr int lightMagenta = 13;
inline constexpr int yellow = 14;
inline constexpr int white = 15;
}  // namespace cpcolor
