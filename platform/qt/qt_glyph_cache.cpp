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
#include <limits>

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

struct GlyphSet::Tracer {
    QFont font;
    QImage image;
    QImage blank;  // a row of paper
    QPoint pen;
};

GlyphSet::GlyphSet(const QFont& font, int ascent, int descent) : ascent_(ascent), descent_(descent)
{
    const QFontMetrics fm(font);
    // Room on both sides of the pen for glyphs that reach past their advances; above and
    // below, the cell's rows alone, as the cell keeps no others.
    const int pad = fm.height() + 2;
    const int width = fm.maxWidth() + 2 * pad, height = std::max(1, ascent + descent);
    tracer_ = std::make_unique<Tracer>(Tracer{font, QImage(width, height, QImage::Format_RGB32), QImage(width, 1, QImage::Format_RGB32),
                                              QPoint(pad, ascent)});
    tracer_->blank.fill(qRgb(255, 255, 255));
    for (int c = first; c <= last; ++c) advances_[std::size_t(c - first)] = fm.horizontalAdvance(QChar::fromLatin1(char(c)));
}

GlyphSet::~GlyphSet() = default;
GlyphSet::GlyphSet(GlyphSet&&) noexcept = default;
GlyphSet& GlyphSet::operator=(GlyphSet&&) noexcept = default;

std::vector<GlyphSet::Run> GlyphSet::trace(QChar ch) const
{
    if (ascent_ + descent_ <= 0) return {};  // a cell without rows keeps nothing
    Tracer& t = *tracer_;
    QImage& image = t.image;
    const QRgb paper = qRgb(255, 255, 255);
    const int width = image.width(), height = image.height();
    image.fill(paper);
    {
        // Drawn the way the whole-text path draws, so the pixels are Qt's own.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(t.font);
        painter.setPen(QColor(Qt::black));
        painter.drawText(t.pen, QString(ch));
    }
    std::vector<Run> runs;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Most rows of the cell are blank paper, told at once.
        if (std::memcmp(row, t.blank.constScanLine(0), std::size_t(width) * sizeof *row) == 0) continue;
        for (int x = 0; x < width;) {
            if (row[x] == paper) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && row[x] != paper)
                ++x;
            runs.push_back({y - t.pen.y(), start - t.pen.x(), x - start});
        }
    }
    return runs;
}

const GlyphSet::Glyph& GlyphSet::glyph(char c) const
{
    Glyph& g = glyphs_[std::size_t(c - first)];
    if (g.traced) return g;
    std::vector<Run> runs = trace(QChar::fromLatin1(c));
    if (c == 'i' || c == 'j') {
        // The stems of i and j start where the dotless i's does.
        if (!stemTop_) {
            const std::vector<Run> dotless = trace(QChar(0x0131));
            stemTop_ = dotless.empty() ? std::numeric_limits<int>::min() : dotless.front().dy;
        }
        if (*stemTop_ != std::numeric_limits<int>::min()) keepDotApart(runs, *stemTop_, ascent_);
    }
    g.firstRun = int(runs_.size());
    for (const Run& r : runs) {
        runs_.push_back(r);
        g.ink = g.ink.united({r.dx, r.dy, r.dx + r.length - 1, r.dy});
    }
    g.runCount = int(runs_.size()) - g.firstRun;
    g.traced = true;
    return g;
}

// At some sizes (12 pixels bold) the hinter rounds the x-height up and the dot's bottom
// down onto the same row, and the i reads as an l ("Flt"). Such a dot moves up a row, or,
// where the cell has no row above it, loses its lowest row, so that a blank row parts it
// from the stem.
void GlyphSet::keepDotApart(std::vector<Run>& runs, int stemTop, int ascent)
{
    const auto on = [&](int dy) { return std::any_of(runs.begin(), runs.end(), [dy](const Run& r) { return r.dy == dy; }); };
    int dotTop = stemTop;
    for (const Run& r : runs) dotTop = std::min(dotTop, r.dy);
    if (dotTop >= stemTop - 1 || !on(stemTop - 1)) return;
    if (dotTop - 1 >= -ascent) {
        for (Run& r : runs)
            if (r.dy < stemTop) --r.dy;
    } else {
        std::erase_if(runs, [&](const Run& r) { return r.dy == stemTop - 1; });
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
        width += advances_[std::size_t(c - first)];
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
        x += advances_[std::size_t(c - first)];
    }
    return r.intersected({left, baseline - ascent_, x - 1, baseline + descent_ - 1});
}

void GlyphSet::draw(PixelBuffer& buf, int x, int baseline, std::string_view text,
                    std::uint32_t argb) const
{
    // A glyph that reaches past the ends of the text by its bearing is cut at the cell.
    draw(buf, x, baseline, text, argb, x, x + advance(text) - 1);
}

void GlyphSet::draw(PixelBuffer& buf, int x, int baseline, std::string_view text, std::uint32_t argb,
                    int left, int right) const
{
    for (char c : text) {
        const Glyph& g = glyph(c);
        const Run* run = runs_.data() + g.firstRun;
        for (const Run* end = run + g.runCount; run != end; ++run) {
            const int a = std::max(x + run->dx, left);
            const int b = std::min(x + run->dx + run->length - 1, right);
            if (a <= b)
                buf.fillRow(baseline + run->dy, a, b, argb);
        }
        x += advances_[std::size_t(c - first)];
    }
}
