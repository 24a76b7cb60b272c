#pragma once

#include "platform/pixel_buffer.h"

#include <cstdint>
#include <vector>

// Integer rasterisation onto a PixelBuffer. Every function clips to the buffer and
// returns the clipped rectangle it may have changed.
namespace raster {

// A line from (x0, y0) to (x1, y1), without its end pixel. A wider line is `width` pixels
// thick across its major axis, centred on the 1-pixel line (offsets
// -(width-1)/2 .. width/2), with flat ends.
PixelRect line(PixelBuffer& buf, int x0, int y0, int x1, int y1, std::uint32_t argb, int width);

// The line as line() draws it, but only where the pattern is on: `pattern` holds the
// lengths, in pixels along the path, of the pieces drawn and left out in turn. `phase` is
// the place in the pattern of the line's first pixel; it is moved past the last, so that a
// line drawn on from the end of this one carries the pattern on.
PixelRect patternedLine(PixelBuffer& buf, int x0, int y0, int x1, int y1, std::uint32_t argb, int width,
                        const std::vector<int>& pattern, int& phase);

// The box between two opposite corners, both included, in any order.
// The outline is `penWidth` pixels thick inside the box; fill 0 leaves the inside alone.
PixelRect rectangle(PixelBuffer& buf, int x1, int y1, int x2, int y2,
                    std::uint32_t pen, int penWidth, std::uint32_t fill);

// The ellipse inscribed in the box between two opposite corners, both included.
// Its pixels touch all four sides of the box; the outline is the ring of pixels of
// the ellipse that have a 4-neighbour outside it (penWidth rings for wider pens).
PixelRect ellipse(PixelBuffer& buf, int x1, int y1, int x2, int y2,
                  std::uint32_t pen, int penWidth, std::uint32_t fill);

}  // namespace raster
