#include "platform/text_renderer.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <vector>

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
        const QFontMetrics fm(font(spec));
        return {fm.horizontalAdvance(toQString(text)), fm.ascent(), fm.descent()};
    }

    PixelRect draw(PixelBuffer& buf, const FontSpec& spec, int x, int baseline,
                   std::string_view text, CPColor foreground, CPColor background) override
    {
        const QFont& f = font(spec);
        const QFontMetrics fm(f);
        const QString s = toQString(text);
        const int advance = fm.horizontalAdvance(s);
        const PixelRect cell{x, baseline - fm.ascent(), x + advance - 1, baseline + fm.descent() - 1};
        const QRect ink = fm.boundingRect(s).translated(x, baseline);
        PixelRect changed = background.isNone() ? PixelRect{} : cell;
        if (!foreground.isNone() && !ink.isEmpty())
            changed = changed.united({ink.left(), ink.top(), ink.right(), ink.bottom()});
        changed = changed.intersected(buf.bounds());
        if (changed.isEmpty())
            return changed;

        QImage image(reinterpret_cast<uchar*>(buf.data()), buf.width(), buf.height(),
                     buf.bytesPerLine(), QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (!background.isNone())
            painter.fillRect(QRect(cell.left, cell.top, advance, fm.ascent() + fm.descent()),
                             QColor::fromRgb(background.argb()));
        if (!foreground.isNone()) {
            painter.setFont(f);
            painter.setPen(QColor::fromRgb(foreground.argb()));
            painter.drawText(QPoint(x, baseline), s);
        }
        return changed;
    }

private:
    const QFont& font(const FontSpec& spec)
    {
        for (const auto& [key, f] : fonts_)
            if (key == spec)
                return f;
        fonts_.emplace_back(spec, makeFont(spec));
        return fonts_.back().second;
    }

    static QFont makeFont(const FontSpec& spec)
    {
        const QString face = QString::fromStdString(spec.face);
        QFont f(QFontDatabase::hasFamily(face) ? face : QString::fromLatin1(fallbackFace));
        f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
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

    std::vector<std::pair<FontSpec, QFont>> fonts_;
};

}  // namespace

TextRenderer& defaultTextRenderer()
{
    static QtTextRenderer renderer;
    return renderer;
}
