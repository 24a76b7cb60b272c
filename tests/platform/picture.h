#pragma once

#include "platform/pixel_buffer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A pixel buffer as rows of characters, for hand-written expected pictures:
// '#' black, '.' white, 'o' light grey (the default fill), 'r' light red, '?' anything else.
inline std::string picture(const PixelBuffer& buf)
{
    static const std::map<std::uint32_t, char> legend = {
        {0xFF000000u, '#'}, {0xFFFFFFFFu, '.'}, {0xFFC0C0C0u, 'o'}, {0xFFFF0000u, 'r'}};
    std::string s = "\n";
    for (int y = 0; y < buf.height(); ++y) {
        for (int x = 0; x < buf.width(); ++x) {
            const auto it = legend.find(buf.pixel(x, y));
            s += it == legend.end() ? '?' : it->second;
        }
        s += '\n';
    }
    return s;
}

// The expected rows, in the same form as picture().
inline std::string rows(const std::vector<std::string>& lines)
{
    std::string s = "\n";
    for (const std::string& l : lines)
        s += l + '\n';
    return s;
}
