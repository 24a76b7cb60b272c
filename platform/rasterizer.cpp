#include "platform/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace raster {
namespace {

PixelRect box(int x1, int y1, int x2, int y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Pixel offsets -(n - 1) / 2 .. n / 2 around `c`, across the major axis of a wide line.
int spanLow(int c, int n) { return c - (n - 1) / 2; }
int spanHigh(int c, int n) { return c + n / 2; }

// One Bresenham walk from (x0, y0) to (x1, y1): `plot(x, y)` for every pixel of the path,
// the end pixel only when `withEnd`.
template <typename Plot>
void walk(int x0, int y0, int x1, int y1, bool withEnd, Plot plot)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0;
    int y = y0;
    for (;;) {
        const bool atEnd = x == x1 && y == y1;
        if (atEnd && !withEnd)
            return;
        plot(x, y);
        if (atEnd)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

PixelRect thinLine(PixelBuffer& buf, int x0, int y0, int x1, int y1, std::uint32_t argb)
{
    if (x0 == x1 && y0 == y1)
        return {};
    // The end pixel is left out, so the changed box stops one short of it on the major axis.
    if (y0 == y1) {
        const int a = x1 > x0 ? x0 : x1 + 1;
        const int b = x1 > x0 ? x1 - 1 : x0;
        const PixelRect r = PixelRect{a, y0, b, y0}.intersected(buf.bounds());
        if (!r.isEmpty())
            buf.fillRow(y0, r.left, r.right, argb);
        return r;
    }
    if (x0 == x1) {
        const int a = y1 > y0 ? y0 : y1 + 1;
        const int b = y1 > y0 ? y1 - 1 : y0;
        const PixelRect r = PixelRect{x0, a, x0, b}.intersected(buf.bounds());
        buf.fill(r, argb);
        return r;
    }
    const PixelRect all = box(x0, y0, x1, y1);
    const PixelRect r = all.intersected(buf.bounds());
    if (r.isEmpty())
        return r;
    if (r == all) {
        std::uint32_t* px = buf.data();
        const int w = buf.width();
        walk(x0, y0, x1, y1, false,
             [=](int x, int y) { px[std::ptrdiff_t(y) * w + x] = argb; });
    } else {
        walk(x0, y0, x1, y1, false, [&](int x, int y) { buf.setPixel(x, y, argb); });
    }
    return r;
}

PixelRect wideLine(PixelBuffer& buf, int x0, int y0, int x1, int y1, std::uint32_t argb, int n)
{
    if (x0 == x1 && y0 == y1)
        return {};
    const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
    // The end pixel is left out, as for a 1-pixel line: a bar drawn from its foot and one
    // lengthened or shortened from its old top end on the same row.
    const int ex = xMajor ? x1 - (x1 > x0 ? 1 : -1) : x1;
    const int ey = xMajor ? y1 : y1 - (y1 > y0 ? 1 : -1);
    const PixelRect b = box(x0, y0, xMajor ? ex : x1, xMajor ? y1 : ey);
    const PixelRect all = xMajor
        ? PixelRect{b.left, spanLow(b.top, n), b.right, spanHigh(b.bottom, n)}
        : PixelRect{spanLow(b.left, n), b.top, spanHigh(b.right, n), b.bottom};
    const PixelRect r = all.intersected(buf.bounds());
    if (r.isEmpty())
        return r;
    if (x0 == x1 || y0 == y1) {
        buf.fill(r, argb);
        return r;
    }
    if (xMajor) {
        walk(x0, y0, x1, y1, false, [&](int x, int y) {
            if (x < r.left || x > r.right)
                return;
            for (int yy = std::max(spanLow(y, n), r.top); yy <= std::min(spanHigh(y, n), r.bottom); ++yy)
                buf.setPixel(x, yy, argb);
        });
    } else {
        walk(x0, y0, x1, y1, false,
             [&](int x, int y) { buf.fillRow(y, spanLow(x, n), spanHigh(x, n), argb); });
    }
    return r;
}

// One row of a figure: columns left..right, empty when right < left.
struct Span {
    int left = 0;
    int right = -1;
};

// Pixels of the figure not in `inner` are painted with the pen, those in it with the fill.
void paintRows(PixelBuffer& buf, int top, const std::vector<Span>& outer,
               const std::vector<Span>& inner, std::uint32_t pen, std::uint32_t fill)
{
    for (std::size_t j = 0; j < outer.size(); ++j) {
        const int y = top + int(j);
        if (y < 0 || y >= buf.height())
            continue;
        const Span o = outer[j];
        const Span i = inner[j];
        if (i.right < i.left) {
            if (pen != 0)
                buf.fillRow(y, o.left, o.right, pen);
            continue;
        }
        if (pen != 0) {
            if (o.left < i.left)
                buf.fillRow(y, o.left, i.left - 1, pen);
            if (i.right < o.right)
                buf.fillRow(y, i.right + 1, o.right, pen);
        }
        if (fill != 0)
            buf.fillRow(y, i.left, i.right, fill);
    }
}

// The figure without the pixels that have a 4-neighbour outside it; rows stay intervals.
std::vector<Span> erode(const std::vector<Span>& s)
{
    std::vector<Span> e(s.size());
    for (std::size_t j = 0; j < s.size(); ++j) {
        if (j == 0 || j + 1 == s.size())
            continue;  // the rows above the first and below the last are outside
        Span r{s[j].left + 1, s[j].right - 1};
        for (const Span& n : {s[j - 1], s[j + 1]}) {
            if (n.right < n.left) {
                r = Span{};
                break;
            }
            r.left = std::max(r.left, n.left);
            r.right = std::min(r.right, n.right);
        }
        e[j] = r.right < r.left ? Span{} : r;
    }
    return e;
}

// Largest integer m with m * m <= v.
std::int64_t isqrt(std::int64_t v)
{
    std::int64_t m = std::int64_t(std::sqrt(double(v)));
    while (m > 0 && m * m > v)
        --m;
    while ((m + 1) * (m + 1) <= v)
        ++m;
    return m;
}

// Rows of the ellipse inscribed in a w x h box, relative to its left edge. A pixel belongs
// to it when its centre lies inside the ellipse through the box's edges:
// p^2 h^2 + q^2 w^2 <= w^2 h^2 with p = 2i - (w - 1), q = 2j - (h - 1). The middle row(s)
// span the whole width and every other row keeps at least its middle pixel(s), so that thin
// ellipses still touch all four sides of the box. Only rows first..last are made.
std::vector<Span> ellipseRows(int w, int h, int first, int last)
{
    std::vector<Span> rows;
    rows.reserve(std::size_t(last - first + 1));
    const std::int64_t W = w;
    const std::int64_t H = h;
    for (int j = first; j <= last; ++j) {
        const std::int64_t q = 2 * std::int64_t(j) - (H - 1);
        std::int64_t pm;
        if (std::abs(q) <= 1) {
            pm = W - 1;
        } else {
            // p^2 <= floor(w^2 (h^2 - q^2) / h^2): exact in 64 bits up to 30000-pixel boxes,
            // double precision beyond.
            const std::int64_t num = H * H - q * q;
            const std::int64_t bound = W <= 30000 && H <= 30000
                ? W * W * num / (H * H)
                : std::int64_t(double(W) * double(W) * double(num) / (double(H) * double(H)));
            pm = isqrt(bound);
            if ((pm - (W - 1)) % 2 != 0)
                --pm;
            if (pm < 0)
                pm = (W - 1) % 2;
        }
        rows.push_back(Span{int((W - 1 - pm) / 2), int((W - 1 + pm) / 2)});
    }
    return rows;
}


}  // namespace

PixelRect line(PixelBuffer& buf, int x0, int y0, int x1, int y1, std::uint32_t argb, int width)
{
    if (argb == 0)
        return {};
    if (width <= 1)
        return thinLine(buf, x0, y0, x1, y1, argb);
    return wideLine(buf, x0, y0, x1, y1, argb, width);
}

PixelRect patternedLine(PixelBuffer& buf, int x0, int y0, int x1, int y1, std::uint32_t argb, int width,
                        const std::vector<int>& pattern, int& phase)
{
    int period = 0;
    for (int piece : pattern) period += std::max(piece, 0);
    if (period == 0) return line(buf, x0, y0, x1, y1, argb, width);
    if (argb == 0 || (x0 == x1 && y0 == y1)) return {};
    const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
    const int n = std::max(width, 1);
    PixelRect r;
    walk(x0, y0, x1, y1, false, [&](int x, int y) {
        int at = phase % period;
        phase = (phase + 1) % period;
        bool on = true;
        for (int piece : pattern) {
            if (at < piece) break;
            at -= piece;
            on = !on;
        }
        if (!on) return;
        const PixelRect dot = xMajor ? PixelRect{x, spanLow(y, n), x, spanHigh(y, n)}
                                     : PixelRect{spanLow(x, n), y, spanHigh(x, n), y};
        const PixelRect clipped = dot.intersected(buf.bounds());
        if (clipped.isEmpty()) return;
        buf.fill(clipped, argb);
        r = r.united(clipped);
    });
    return r;
}

PixelRect rectangle(PixelBuffer& buf, int x1, int y1, int x2, int y2,
                    std::uint32_t pen, int penWidth, std::uint32_t fill)
{
    const PixelRect b = box(x1, y1, x2, y2);
    const PixelRect r = b.intersected(buf.bounds());
    if (r.isEmpty())
        return r;
    // The frame's four sides and the inside, each one block of pixels (a large one is
    // filled on several threads).
    const int pw = std::max(penWidth, 1);
    const int innerLeft = b.left + pw, innerRight = b.right - pw;
    const int innerTop = b.top + pw, innerBottom = b.bottom - pw;
    if (innerRight < innerLeft || innerBottom < innerTop) {
        if (pen != 0)
            buf.fill(b, pen);
        return r;
    }
    if (pen != 0) {
        buf.fill({b.left, b.top, b.right, innerTop - 1}, pen);
        buf.fill({b.left, innerBottom + 1, b.right, b.bottom}, pen);
        buf.fill({b.left, innerTop, innerLeft - 1, innerBottom}, pen);
        buf.fill({innerRight + 1, innerTop, b.right, innerBottom}, pen);
    }
    if (fill != 0)
        buf.fill({innerLeft, innerTop, innerRight, innerBottom}, fill);
    return r;
}

PixelRect ellipse(PixelBuffer& buf, int x1, int y1, int x2, int y2,
                  std::uint32_t pen, int penWidth, std::uint32_t fill)
{
    const PixelRect b = box(x1, y1, x2, y2);
    const PixelRect r = b.intersected(buf.bounds());
    if (r.isEmpty())
        return r;
    // The rows that can show, and as many beyond them as the pen is wide: the outline of a
    // row depends on the rows next to it. A cut end of the range erodes like an edge of the
    // figure, but only into those extra rows.
    const int pw = std::max(penWidth, 1);
    const int first = std::max(0, r.top - b.top - pw);
    const int last = std::min(b.height() - 1, r.bottom - b.top + pw);
    std::vector<Span> rows = ellipseRows(b.width(), b.height(), first, last);
    for (Span& s : rows) {
        s.left += b.left;
        s.right += b.left;
    }
    std::vector<Span> inner = rows;
    for (int k = 0; k < pw; ++k)
        inner = erode(inner);
    paintRows(buf, b.top + first, rows, inner, pen, fill);
    return r;
}

}  // namespace raster
