/*
 * Turns cell heights into font sizes, rounding ascent and descent up separately so that neither
 * loses a partial row.
 */
#include "platform/text_face.h"

#include "platform/text_renderer.h"

#include <algorithm>

namespace textface {
namespace {

int ceilDiv(long long a, long long b) { return int((a + b - 1) / b); }

}  // namespace

bool lettersTouch(int size) { return size == 13 || size == 15; }

int ascent(int size) { return ceilDiv(static_cast<long long>(inkAscender) * size, unitsPerEm); }
int descent(int size) { return ceilDiv(static_cast<long long>(inkDescender) * size, unitsPerEm); }

int sizeForCell(int cellHeight)
{
    int size = std::max(cellHeight, 1);
    // For 16, size 16 needs 13 + 4 rows, so 15 with 12 + 4 is taken; 10 ends at 12, taller than
    // asked.
    while (size > 1 && ascent(size) + descent(size) > cellHeight)
        --size;
    return std::max(size, minLegibleSize);
}

}  // namespace textface

int drawnSize(const FontSpec& font)
{
    return font.size > 0 ? font.size : textface::sizeForCell(font.cellHeight);
}
