#pragma once

#include "platform/pixel_buffer.h"
#include "platform/text_renderer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QChar;
class QFont;

// The Qt font that draws a FontSpec: the program's face at the FontSpec's size, without
// antialiasing or kerning and with whole-pixel advances.
QFont qtFont(const FontSpec& fontSpec);

// The printable ASCII characters of one font, each rendered by Qt once, at its first use,
// so that a text is drawn by copying masks instead of shaping and painting it.
//
// Warning: the glyphs are placed one advance after the other, so kerning and ligatures are
// lost. qtFont() turns kerning off to match; a ligature ("fi", "fl") would still make a text
// Qt draws whole differ from the same text drawn from the cache.
//
// A glyph set is for one thread: drawing a character for the first time renders it.
class GlyphSet {
public:
    // `ascent` and `descent` bound the cell: no glyph pixel lies outside it.
    GlyphSet(const QFont& font, int ascent, int descent);
    ~GlyphSet();
    GlyphSet(GlyphSet&&) noexcept;
    GlyphSet& operator=(GlyphSet&&) noexcept;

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
        bool traced = false;
        PixelRect ink;  // relative to the pen; empty for a blank
        int firstRun = 0;
        int runCount = 0;
    };
    // The image a character is drawn in to be traced.
    struct Tracer;

    static void keepDotApart(std::vector<Run>& runs, int stemTop, int ascent);
    // The runs of one character as Qt draws it, relative to the pen, kept to the cell.
    std::vector<Run> trace(QChar ch) const;
    const Glyph& glyph(char c) const;  // traced at its first use

    int ascent_ = 0;
    int descent_ = 0;
    std::array<int, last - first + 1> advances_{};
    std::unique_ptr<Tracer> tracer_;
    mutable std::array<Glyph, last - first + 1> glyphs_;
    mutable std::vector<Run> runs_;
    // Where the stem of the dotless i starts, once traced: the stems of i and j start there.
    mutable std::optional<int> stemTop_;
};
