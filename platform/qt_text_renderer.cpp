#include "platform/text_renderer.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <deque>

namespace {

// The sans-serif face that stands in for faces not installed ("MS Sans Serif" among them).
constexpr const char* fallbackFace = "DejaVu Sans";

QString toQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Fonts drawn without antialiasing, as the bitmap faces they replace, so that the same text
// always gives the same pixels.
class QtTextRenderer final : public TextRenderer {
public:
    TextExtent measure(const FontSpec& spec, std::string_view text) override
    {
        const Face& f = face(spec);
        return {advance(f, text), f.metrics.ascent(), f.metrics.descent()};
    }

    PixelRect draw(PixelBuffer& buf, const FontSpec& spec, int x, int baseline,
                   std::string_view text, CPColor foreground, CPColor background) override
    {
        if (text.empty())
            return {};
        const Face& entry = face(spec);
        const QFontMetrics& fm = entry.metrics;
        const int width = advance(entry, text);
        const PixelRect cell{x, baseline - fm.ascent(), x + width - 1, baseline + fm.descent() - 1};
        // The first and the last glyph may reach past the ends of the text by their bearings.
        const PixelRect ink{
            x + std::min(0, fm.leftBearing(QChar::fromLatin1(text.front()))), cell.top,
            cell.right - std::min(0, fm.rightBearing(QChar::fromLatin1(text.back()))), cell.bottom};
        PixelRect changed = background.isNone() ? PixelRect{} : cell;
        if (!foreground.isNone())
            changed = changed.united(ink);
        changed = changed.intersected(buf.bounds());
        if (changed.isEmpty())
            return changed;

        const QString s = toQString(text);
        QImage image(reinterpret_cast<uchar*>(buf.data()), buf.width(), buf.height(),
                     buf.bytesPerLine(), QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (!background.isNone())
            painter.fillRect(QRect(cell.left, cell.top, width, fm.ascent() + fm.descent()),
                             QColor::fromRgb(background.argb()));
        if (!foreground.isNone()) {
            painter.setFont(entry.font);
            painter.setPen(QColor::fromRgb(foreground.argb()));
            painter.drawText(QPoint(x, baseline), s);
        }
        return changed;
    }

private:
    struct Face {
        FontSpec spec;
        QFont font;
        QFontMetrics metrics;
    };

    const Face& face(const FontSpec& spec)
    {
        for (const Face& f : faces_)
            if (f.spec == spec)
                return f;
        QFont f = makeFont(spec);
        faces_.push_back(Face{spec, f, QFontMetrics(f)});
        return faces_.back();
    }

    // The canvas measures a text and then draws it: the second call reuses the first's width.
    int advance(const Face& f, std::string_view text)
    {
        if (&f != lastFace_ || text != lastText_) {
            lastFace_ = &f;
            lastText_ = text;
            lastAdvance_ = f.metrics.horizontalAdvance(toQString(text));
        }
        return lastAdvance_;
    }

    static QFont makeFont(const FontSpec& spec)
    {
        const QString face = QString::fromStdString(spec.face);
        QFont f(QFontDatabase::hasFamily(face) ? face : QString::fromLatin1(fallbackFace));
        f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
        // Whole-pixel advances: a text written in two pieces ends where it ends in one.
        f.setHintingPreference(QFont::PreferFullHinting);
        f.setWeight(spec.weight >= 700 ? QFont::Bold : QFont::Normal);
        // The largest size whose cell (ascent + descent) still fits the height asked for.
        const int wanted = std::max(spec.cellHeight, 1);
        int size = wanted;
        for (; size > 1; --size) {
            f.setPixelSize(size);
            if (QFontMetrics(f).height() <= wanted)
                break;
        }
        f.setPixelSize(size);
        if (spec.averageWidth > 0) {
            const int natural = QFontMetrics(f).averageCharWidth();
            if (natural > 0)
                f.setStretch(std::clamp(spec.averageWidth * 100 / natural, 1, 4000));
        }
        return f;
    }

    std::deque<Face> faces_;  // a deque keeps the references it hands out valid
    const Face* lastFace_ = nullptr;
    std::string lastText_;
    int lastAdvance_ = 0;
};

}  // namespace

TextRenderer& defaultTextRenderer()
{
    static QtTextRenderer renderer;
    return renderer;
}
