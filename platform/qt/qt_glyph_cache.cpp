#include "platform/qt/qt_glyph_cache.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace {

// The sans-serif face that stands in for faces not installed ("MS Sans Serif" among them).
constexpr const char* fallbackFace = "DejaVu Sans";

}  // namespace

QFont qtFont(const FontSpec& fontSpec)
{
    const QString face = QString::fromStdString(fontSpec.face);
    QFont f(QFontDatabase::hasFamily(face) ? face : QString::fromLatin1(fallbackFace));
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    // Whole-pixel advances: a text written in two pieces ends where it ends in one.
    f.setHintingPreference(QFont::PreferFullHinting);
    // No kerning, as the cached glyphs have none: the face kerns "Te", "To" and "f.", which
    // would make Qt's own texts narrower than the same texts drawn from the cache.
    f.setKerning(false);
    f.setWeight(fontSpec.weight >= 700 ? QFont::Bold : QFont::Normal);
    // The largest size whose cell (ascent + descent) still fits the height asked for.
    const int wanted = std::max(fontSpec.cellHeight, 1);
    int size = wanted;
    for (; size > 1; --size) {
        f.setPixelSize(size);
        if (QFontMetrics(f).height() <= wanted)
            break;
    }
    f.setPixelSize(size);
    if (fontSpec.averageWidth > 0) {
        const int natural = QFontMetrics(f).averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(fontSpec.averageWidth * 100 / natural, 1, 4000));
    }
    return f;
}

GlyphSet::GlyphSet(const QFont& font)
{
    const QFontMetrics fm(font);
    ascent_ = fm.ascent();
    descent_ = fm.descent();
    // Room on every side of the pen's cell for glyphs that reach past their advances.
    const int pad = fm.height() + 2;
    QImage image(fm.maxWidth() + 2 * pad, fm.height() + 2 * pad, QImage::Format_RGB32);
    const QPoint pen(pad, pad + ascent_);
    const QRgb paper = qRgb(255, 255, 255);

    for (int c = first; c <= last; ++c) {
        const QChar ch = QChar::fromLatin1(char(c));
        image.fill(paper);
        {
            // Drawn the way the whole-text path draws, so the pixels are Qt's own.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setFont(font);
            painter.setPen(QColor(Qt::black));
            painter.drawText(pen, QString(ch));
        }
        Glyph& g = glyphs_[std::size_t(c - first)];
        g.advance = fm.horizontalAdvance(ch);
        g.firstRun = int(runs_.size());
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width();) {
                if (row[x] == paper) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < image.width() && row[x] != paper)
                    ++x;
                const Run r{y - pen.y(), start - pen.x(), x - start};
                runs_.push_back(r);
                g.ink = g.ink.united({r.dx, r.dy, r.dx + r.length - 1, r.dy});
            }
        }
        g.runCount = int(runs_.size()) - g.firstRun;
    }
}

bool GlyphSet::covers(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= char(first) && c <= char(last); });
}

int GlyphSet::advance(std::string_view text) const
{
    int width = 0;
    for (char c : text)
        width += glyph(c).advance;
    return width;
}

PixelRect GlyphSet::ink(int x, int baseline, std::string_view text) const
{
    PixelRect r;
    for (char c : text) {
        const Glyph& g = glyph(c);
        if (!g.ink.isEmpty())
            r = r.united({x + g.ink.left, baseline + g.ink.top, x + g.ink.right,
                          baseline + g.ink.bottom});
        x += g.advance;
    }
    return r;
}

void GlyphSet::draw(PixelBuffer& buf, int x, int baseline, std::string_view text,
                    std::uint32_t argb) const
{
    for (char c : text) {
        const Glyph& g = glyph(c);
        const Run* run = runs_.data() + g.firstRun;
        for (const Run* end = run + g.runCount; run != end; ++run)
            buf.fillRow(baseline + run->dy, x + run->dx, x + run->dx + run->length - 1, argb);
        x += g.advance;
    }
}
