#pragma once

#include "platform/pixel_buffer.h"
#include "platform/text_renderer.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class QFont;

// The Qt font that draws a FontSpec: the program's face at the FontSpec's size, without
// antialiasing or kerning and with whole-pixel advances.
QFont qtFont(const FontSpec& fontSpec);

// The printable ASCII characters of one font, each rendered once by Qt, so that a text is
// drawn by copying masks instead of shaping and painting it.
//
// Warning: the glyphs are placed one advance after the other, so kerning and ligatures are
// lost. qtFont() turns kerning off to match; a ligature ("fi", "fl") would still make a text
// Qt draws whole differ from the same text drawn from the cache.
class GlyphSet {
public:
    // `ascent` and `descent` bound the cell: no glyph pixel lies outside it.
    GlyphSet(const QFont& font, int ascent, int descent);

    static bool covers(std::string_view text);  // only ' ' .. '~'

    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // All three need covers(text).
    int advance(std::string_view text) const;
    // The pixels the glyphs of `text` set when its baseline starts at (x, baseline).
    PixelRect ink(int x, int baseline, std::string_view text) const;
    void draw(PixelBuffer& buf, int x, int baseline, std::string_view text,
              std::uint32_t argb) const;
    // The same, cut at the columns left .. right: a piece of a longer text.
    void draw(PixelBuffer& buf, int x, int baseline, std::string_view text, std::uint32_t argb,
              int left, int right) const;

private:
    static constexpr int first = ' ';
    static constexpr int last = '~';

    // A horizontal run of set pixels, relative to the pen on the baseline.
    struct Run {
        int dy;
        int dx;
        int length;
    };
    struct Glyph {
        int advance = 0;
        PixelRect ink;  // relative to the pen; empty for a blank
        int firstRun = 0;
        int runCount = 0;
    };

    static void keepDotApart(std::vector<Run>& runs, int stemTop, int ascent);
    const Glyph& glyph(char c) const { return glyphs_[std::size_t(c - first)]; }

    int ascent_ = 0;
    int descent_ = 0;
    std::array<Glyph, last - first + 1> glyphs_;
    std::vector<Run> runs_;
};
