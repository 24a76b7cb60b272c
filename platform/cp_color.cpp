#include "platform/cp_color.h"

#include <array>
#include <cassert>

namespace {

// The 16-colour table: the dark shades are 191, light grey 192 and dark grey 128.
constexpr std::array<CPColor, 16> palette = {{
    {0, 0, 0},       {0, 0, 191},     {0, 191, 0},     {0, 191, 191},
    {191, 0, 0},     {191, 0, 191},   {191, 191, 0},   {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
}};

}  // namespace

CPColor CPColor::toRGB(int index)
{
    if (index >= 0 && index < int(palette.size()))
        return palette[std::size_t(index)];
    assert(index == -1 && "colour index outside 0..15");
    return CPColor();
}
