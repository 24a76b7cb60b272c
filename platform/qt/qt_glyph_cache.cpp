#include "platform/qt/qt_glyph_cache.h"

#include "platform/text_face.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstring>

namespace {

// Where the program's face is missing, the wider face it was chosen over.
constexpr const char* fallbackFace = "DejaVu Sans";

}  // namespace

QFont qtFont(const FontSpec& fontSpec)
{
    const QString face = QString::fromLatin1(textface::family);
    QFont f(QFontDatabase::hasFamily(face) ? face : QString::fromLatin1(fallbackFace));
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    // Whole-pixel advances: a text written in two pieces ends where it ends in one.
    f.setHintingPreference(QFont::PreferFullHinting);
    // No kerning, as the cached glyphs have none: the face kerns "Te", "To" and "f.", which
    // would make Qt's own texts narrower than the same texts drawn from the cache.
    f.setKerning(false);
    f.setWeight(fontSpec.weight >= 700 ? QFont::Bold : QFont::Normal);
    f.setPixelSize(drawnSize(fontSpec));
    if (fontSpec.averageWidth > 0) {
        const int natural = QFontMetrics(f).averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(fontSpec.averageWidth * 100 / natural, 1, 4000));
    }
    return f;
}

GlyphSet::GlyphSet(const QFont& font, int ascent, int descent)
{
    const QFontMetrics fm(font);
    ascent_ = ascent;
    descent_ = descent;
    // Room on every side of the pen's cell for glyphs that reach past their advances.
    const int pad = fm.height() + 2;
    QImage image(fm.maxWidth() + 2 * pad, fm.height() + 2 * pad, QImage::Format_RGB32);
    const QPoint pen(pad, pad + fm.ascent());
    const QRgb paper = qRgb(255, 255, 255);
    const int width = image.width(), height = image.height();
    QImage blank(width, 1, QImage::Format_RGB32);
    blank.fill(paper);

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
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            // Most rows of the cell are blank paper, told at once.
            if (std::memcmp(row, blank.constScanLine(0), std::size_t(width) * sizeof *row) == 0) continue;
            for (int x = 0; x < width;) {
                if (row[x] == paper) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < width && row[x] != paper)
                    ++x;
                const Run r{y - pen.y(), start - pen.x(), x - start};
                // A hinted outline may reach a row past the face's extremes: the cell keeps it.
                if (r.dy < -ascent_ || r.dy >= descent_)
                    continue;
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
    const int left = x;
    PixelRect r;
    for (char c : text) {
        const Glyph& g = glyph(c);
        if (!g.ink.isEmpty())
            r = r.united({x + g.ink.left, baseline + g.ink.top, x + g.ink.right,
                          baseline + g.ink.bottom});
        x += g.advance;
    }
    return r.intersected({left, baseline - ascent_, x - 1, baseline + descent_ - 1});
}

void GlyphSet::draw(PixelBuffer& buf, int x, int baseline, std::string_view text,
                    std::uint32_t argb) const
{
    // A glyph that reaches past the ends of the text by its bearing is cut at the cell.
    const int left = x;
    const int right = x + advance(text) - 1;
    for (char c : text) {
        const Glyph& g = glyph(c);
        const Run* run = runs_.data() + g.firstRun;
        for (const Run* end = run + g.runCount; run != end; ++run) {
            const int a = std::max(x + run->dx, left);
            const int b = std::min(x + run->dx + run->length - 1, right);
            if (a <= b)
                buf.fillRow(baseline + run->dy, a, b, argb);
        }
        x += g.advance;
    }
}
