#include "platform/text_renderer.h"

#include "platform/text_face.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <map>
#include <vector>

// The program's face (platform/text_face.h) and its bold, Latin-1, embedded at build time.
extern const unsigned char fontRegular[];
extern const unsigned char fontBold[];

namespace {

// One glyph as a mask of set pixels, relative to the pen on the baseline.
struct Glyph {
    int advance = 0;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<unsigned char> mask;  // 1 where the glyph sets a pixel
};

// Latin-1 text: the program writes single-byte texts; UTF-8 sequences are decoded too.
std::vector<int> codepoints(std::string_view text)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xC2 && c <= 0xDF && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            out.push_back(((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            i += 2;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

// A face at one pixel size, drawn without antialiasing (a pixel is set where the glyph
// covers at least half of it) and without kerning, with whole-pixel advances: the same
// text always gives the same pixels, and a text written in pieces ends where it ends whole.
class SizedFace {
public:
    SizedFace(const stbtt_fontinfo& info, int pixelSize, double stretch)
        : info_(info), ascent_(textface::ascent(pixelSize)), descent_(textface::descent(pixelSize))
    {
        scaleY_ = stbtt_ScaleForMappingEmToPixels(&info_, float(pixelSize));
        scaleX_ = float(scaleY_ * stretch);
    }

    int ascent() const { return ascent_; }
    int descent() const { return descent_; }

    const Glyph& glyph(int codepoint)
    {
        auto it = glyphs_.find(codepoint);
        if (it != glyphs_.end()) return it->second;
        Glyph g;
        const int index = stbtt_FindGlyphIndex(&info_, codepoint);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info_, index, &advance, &bearing);
        g.advance = int(std::lround(advance * scaleX_));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info_, index, scaleX_, scaleY_, &x0, &y0, &x1, &y1);
        g.left = x0;
        g.top = y0;
        g.width = std::max(0, x1 - x0);
        g.height = std::max(0, y1 - y0);
        if (g.width > 0 && g.height > 0) {
            std::vector<unsigned char> coverage(std::size_t(g.width) * g.height);
            stbtt_MakeGlyphBitmap(&info_, coverage.data(), g.width, g.height, g.width, scaleX_, scaleY_, index);
            g.mask.resize(coverage.size());
            for (std::size_t i = 0; i < coverage.size(); ++i) g.mask[i] = coverage[i] >= 128 ? 1 : 0;
            if (codepoint == 'i' || codepoint == 'j') keepDotApart(g, stemTop(index));
        }
        return glyphs_.emplace(codepoint, std::move(g)).first->second;
    }

private:
    // The row (relative to the baseline) where the stem of a dotted letter starts: the top
    // of its lowest contour, rounded as the half-coverage rule sets the stem's pixels.
    int stemTop(int index) const
    {
        stbtt_vertex* vertices = nullptr;
        const int n = stbtt_GetGlyphShape(&info_, index, &vertices);
        int contourBottom = 0, contourTop = 0, stemBottom = 1 << 30, top = 0;
        for (int i = 0; i <= n; ++i) {
            if (i == n || vertices[i].type == STBTT_vmove) {
                if (i > 0 && contourBottom < stemBottom) {
                    stemBottom = contourBottom;
                    top = contourTop;
                }
                if (i == n) break;
                contourBottom = contourTop = vertices[i].y;
            }
            contourBottom = std::min<int>(contourBottom, vertices[i].y);
            contourTop = std::max<int>(contourTop, vertices[i].y);
        }
        stbtt_FreeShape(&info_, vertices);
        return -int(std::lround(top * scaleY_));
    }

    // At 12 pixels bold the dot's lowest row and the stem's highest both reach half
    // coverage, and the i reads as an l ("Flt"). Such a dot moves up a row, or, where the
    // cell has no row above it, loses its lowest row, so that a blank row parts it from
    // the stem.
    void keepDotApart(Glyph& g, int stemTop) const
    {
        const auto rowSet = [&g](int dy) {
            const int row = dy - g.top;
            if (row < 0 || row >= g.height) return false;
            for (int col = 0; col < g.width; ++col)
                if (g.mask[std::size_t(row) * g.width + col]) return true;
            return false;
        };
        int dotTop = g.top;
        while (dotTop < stemTop && !rowSet(dotTop)) ++dotTop;
        if (dotTop >= stemTop - 1 || !rowSet(stemTop - 1)) return;
        if (dotTop - 1 >= -ascent_) {
            if (dotTop == g.top) {
                g.mask.insert(g.mask.begin(), std::size_t(g.width), 0);
                --g.top;
                ++g.height;
            }
            for (int dy = dotTop - 1; dy < stemTop - 1; ++dy)
                std::copy_n(g.mask.begin() + std::ptrdiff_t(dy + 1 - g.top) * g.width, g.width,
                            g.mask.begin() + std::ptrdiff_t(dy - g.top) * g.width);
        }
        std::fill_n(g.mask.begin() + std::ptrdiff_t(stemTop - 1 - g.top) * g.width, g.width, 0);
    }

public:

private:
    const stbtt_fontinfo& info_;
    float scaleX_ = 1, scaleY_ = 1;
    int ascent_ = 0, descent_ = 0;
    std::map<int, Glyph> glyphs_;
};

class StbTextRenderer final : public TextRenderer {
public:
    StbTextRenderer()
    {
        stbtt_InitFont(&regular_, fontRegular, stbtt_GetFontOffsetForIndex(fontRegular, 0));
        stbtt_InitFont(&bold_, fontBold, stbtt_GetFontOffsetForIndex(fontBold, 0));
    }

    TextExtent measure(const FontSpec& font, std::string_view text) override
    {
        SizedFace& f = face(font);
        int width = 0;
        for (int c : codepoints(text)) width += f.glyph(c).advance;
        return {width, f.ascent(), f.descent()};
    }

    PixelRect draw(PixelBuffer& buf, const FontSpec& font, int x, int baseline, std::string_view text,
                   CPColor foreground, CPColor background) override
    {
        if (text.empty()) return {};
        SizedFace& f = face(font);
        const TextExtent e = measure(font, text);
        PixelRect changed;
        if (!background.isNone()) {
            const PixelRect cell{x, baseline - e.ascent, x + e.advance - 1, baseline + e.descent - 1};
            buf.fill(cell, background.argb());
            changed = cell;
        }
        if (!foreground.isNone()) {
            int pen = x;
            // No pixel outside the cell box changes.
            const PixelRect cell{x, baseline - e.ascent, x + e.advance - 1, baseline + e.descent - 1};
            for (int c : codepoints(text)) {
                const Glyph& g = f.glyph(c);
                for (int row = 0; row < g.height; ++row)
                    for (int col = 0; col < g.width; ++col) {
                        const int px = pen + g.left + col, py = baseline + g.top + row;
                        if (g.mask[std::size_t(row) * g.width + col] && px >= cell.left && px <= cell.right &&
                            py >= cell.top && py <= cell.bottom)
                            buf.setPixel(px, py, foreground.argb());
                    }
                if (g.width > 0 && g.height > 0)
                    changed = changed.united(PixelRect{pen + g.left, baseline + g.top, pen + g.left + g.width - 1,
                                                       baseline + g.top + g.height - 1}
                                                 .intersected(cell));
                pen += g.advance;
            }
        }
        return changed.intersected(buf.bounds());
    }

private:
    // The size the font asks for, by the program's one rule; a width asked for stretches
    // the face to that average width.
    SizedFace& face(const FontSpec& font)
    {
        for (auto& [known, f] : faces_)
            if (known == font) return f;
        const stbtt_fontinfo& info = font.weight >= 700 ? bold_ : regular_;
        const int size = drawnSize(font);
        double stretch = 1.0;
        if (font.averageWidth > 0) {
            SizedFace natural(info, size, 1.0);
            int letters = 0;
            for (int c = 'a'; c <= 'z'; ++c) letters += natural.glyph(c).advance + natural.glyph(c - 'a' + 'A').advance;
            if (letters > 0) stretch = std::clamp(font.averageWidth * 52.0 / letters, 0.01, 40.0);
        }
        faces_.emplace_back(font, SizedFace(info, size, stretch));
        return faces_.back().second;
    }

    stbtt_fontinfo regular_{};
    stbtt_fontinfo bold_{};
    std::deque<std::pair<FontSpec, SizedFace>> faces_;  // a deque keeps references valid
};

}  // namespace

TextRenderer& defaultTextRenderer()
{
    static StbTextRenderer renderer;
    return renderer;
}
