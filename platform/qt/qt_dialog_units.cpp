/*
 * Converts dialog units to pixels by scaling with a font's average letter width and height, both
 * measured once at construction.
 */
#include "platform/qt/qt_dialog_units.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int mulDivRounded(int a, int b, int c)
{
    // The product is formed in 64 bits so it cannot overflow. For 5 * 6 / 4, (30 + 2) / 4 gives 8;
    // -5 gives -8.
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>(p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c));
}

}  // namespace

QtDialogUnits::QtDialogUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    // The average width is taken over the 52 letters, rounded.
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Adding half of 52 rounds to nearest: 390 gives 8, 389 gives 7.
    avgWidth_ = (letters + 26) / 52;
    height_ = fm.height();
}

QFont QtDialogUnits::dialogFont(const char* face, int points)
{
    const QString family = QString::fromUtf8(face ? face : "");
    QFont font(family, points);
    // QFontInfo reports the font really matched, which exposes a substituted family.
    if (family.isEmpty() || QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0)
        font = QFont(QStringLiteral("DejaVu Sans"), points);
    return font;
}

int QtDialogUnits::toPixelsX(int du) const { return mulDivRounded(du, avgWidth_, 4); }
int QtDialogUnits::toPixelsY(int du) const { return mulDivRounded(du, height_, 8); }

QRect QtDialogUnits::toPixels(int x, int y, int width, int height) const
{
    return {toPixelsX(x), toPixelsY(y), toPixelsX(width), toPixelsY(height)};
}
