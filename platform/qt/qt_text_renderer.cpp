#include "platform/text_renderer.h"

#include "platform/qt/qt_glyph_cache.h"
#include "platform/qt/qt_pixels.h"
#include "platform/text_face.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <deque>
#include <vector>

namespace {

// The translations give UTF-8; a text that is not UTF-8 is read as Latin-1.
QString toQString(std::string_view text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(QByteArrayView(text.data(), qsizetype(text.size())));
    return utf8.hasError() ? QString::fromLatin1(text.data(), qsizetype(text.size())) : s;
}

// Fonts drawn without antialiasing, as the bitmap faces they replace, so that the same text
// always gives the same pixels. Printable ASCII texts, all the program writes, are drawn
// from each font's cached glyphs; any other text is shaped and painted by Qt.
class QtTextRenderer final : public TextRenderer {
public:
    TextExtent measure(const FontSpec& fontSpec, std::string_view text) override
    {
        const Face& f = face(fontSpec);
        const int width = GlyphSet::covers(text) ? f.coveredAdvance(text) : advance(f, text);
        return {width, f.ascent, f.descent};
    }

    PixelRect draw(PixelBuffer& buf, const FontSpec& fontSpec, int x, int baseline,
                   std::string_view text, CPColor foreground, CPColor background) override
    {
        if (text.empty())
            return {};
        const Face& entry = face(fontSpec);
        if (!GlyphSet::covers(text))
            return drawShaped(buf, entry, x, baseline, text, foreground, background);

        const GlyphSet& glyphs = entry.glyphSet();
        const PixelRect cell{x, baseline - glyphs.ascent(), x + glyphs.advance(text) - 1,
                             baseline + glyphs.descent() - 1};
        PixelRect changed;
        if (!background.isNone()) {
            buf.fill(cell, background.argb());
            changed = cell;
        }
        if (!foreground.isNone()) {
            glyphs.draw(buf, x, baseline, text, foreground.argb());
            changed = changed.united(glyphs.ink(x, baseline, text));
        }
        return changed.intersected(buf.bounds());
    }

private:
    struct Face {
        FontSpec fontSpec;
        QFont font;
        QFontMetrics metrics;
        int ascent;
        int descent;
        std::array<int, '~' - ' ' + 1> advances;  // of ' ' .. '~'
        // The glyph set is made at the first text drawn, each glyph at its first use:
        // measuring needs the advances only, trying sizes for a text to fit measures in
        // many faces, and a face's texts use a few of its characters.
        mutable std::optional<GlyphSet> glyphs;

        const GlyphSet& glyphSet() const
        {
            if (!glyphs) glyphs.emplace(font, ascent, descent);
            return *glyphs;
        }
        int coveredAdvance(std::string_view text) const
        {
            int width = 0;
            for (char c : text) width += advances[std::size_t(c - ' ')];
            return width;
        }
    };

    const Face& face(const FontSpec& fontSpec)
    {
        for (const Face& f : faces_)
            if (f.fontSpec == fontSpec)
                return f;
        const QFont f = qtFont(fontSpec);
        const int size = drawnSize(fontSpec);
        Face& added = faces_.emplace_back(
            Face{fontSpec, f, QFontMetrics(f), textface::ascent(size), textface::descent(size), {}, std::nullopt});
        for (char c = ' '; c <= '~'; ++c)
            added.advances[std::size_t(c - ' ')] = added.metrics.horizontalAdvance(QChar::fromLatin1(c));
        return added;
    }

    // A text with characters past printable ASCII (an umlaut of a translation, a degree
    // sign): its ASCII pieces are drawn from the cached glyphs as any other text, so that
    // their letters look the same everywhere, and each other character by Qt, one after
    // the other.
    PixelRect drawShaped(PixelBuffer& buf, const Face& entry, int x, int baseline,
                         std::string_view text, CPColor foreground, CPColor background)
    {
        const int width = advance(entry, text);
        const int ascent = entry.ascent;
        const int descent = entry.descent;
        const PixelRect cell{x, baseline - ascent, x + width - 1, baseline + descent - 1};
        const PixelRect changed = cell.intersected(buf.bounds());
        if (changed.isEmpty())
            return changed;

        if (!background.isNone()) buf.fill(cell, background.argb());
        if (foreground.isNone()) return changed;
        QImage image = wrapPixels(buf);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setClipRect(QRect(cell.left, cell.top, width, ascent + descent));
        painter.setFont(entry.font);
        painter.setPen(QColor::fromRgb(foreground.argb()));
        for (const Piece& piece : lastPieces_) {
            if (piece.ascii.empty()) painter.drawText(QPoint(x, baseline), piece.other);
            else entry.glyphSet().draw(buf, x, baseline, piece.ascii, foreground.argb(), cell.left, cell.right);
            x += piece.advance;
        }
        return changed;
    }

    struct Piece {
        std::string ascii;  // printable ASCII, from the cache
        QString other;      // else one character, drawn by Qt
        int advance = 0;
    };

    // The canvas measures a text and then draws it: the second call reuses the first's pieces.
    int advance(const Face& f, std::string_view text)
    {
        if (&f != lastFace_ || text != lastText_) {
            lastFace_ = &f;
            lastText_ = text;
            lastPieces_.clear();
            lastAdvance_ = 0;
            const QString s = toQString(text);
            // A tab or another control character: Qt lays out the whole text.
            const bool whole = std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < ' '; });
            for (qsizetype i = 0; i < s.size();) {
                Piece piece;
                if (whole) {
                    piece.other = s;
                    i = s.size();
                    piece.advance = f.metrics.horizontalAdvance(s);
                } else if (s[i].unicode() >= ' ' && s[i].unicode() <= '~') {
                    while (i < s.size() && s[i].unicode() >= ' ' && s[i].unicode() <= '~')
                        piece.ascii += char(s[i++].unicode());
                    piece.advance = f.coveredAdvance(piece.ascii);
                } else {
                    const qsizetype n = s[i].isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
                    piece.other = s.mid(i, n);
                    i += n;
                    piece.advance = f.metrics.horizontalAdvance(piece.other);
                }
                lastAdvance_ += piece.advance;
                lastPieces_.push_back(std::move(piece));
            }
        }
        return lastAdvance_;
    }

    std::deque<Face> faces_;  // a deque keeps the references it hands out valid
    const Face* lastFace_ = nullptr;
    std::string lastText_;
    std::vector<Piece> lastPieces_;
    int lastAdvance_ = 0;
};

}  // namespace

TextRenderer& defaultTextRenderer()
{
    static QtTextRenderer renderer;
    return renderer;
}
