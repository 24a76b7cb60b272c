#include "platform/qt/qt_glyph_cache.h"
#include "platform/text_face.h"
#include "platform/text_renderer.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t grey = 0xFFC0C0C0u;
const CPColor black(0, 0, 0);
const CPColor white(255, 255, 255);

// The texts the program writes: panel values with their trailing blanks, labels, ticks.
const char* const programTexts[] = {
    "     12345         ", "  -12.34 bit     ", "not def.         ", " Time steps:",
    " Temperature: ",      "Entropy (bit)",     "Time (steps)",      "100'000",
    "200'000",             "E10",               "E1",                "2.5",
    " Energy system 1:",   " Entropy system 2:", " Total entropy:",  " Temp. system 2:",
    "After t = 500:",      "Mean",              "Fit",               "Energy",
    "Number",              "System 1",          "70",
};

// The fonts of the windows on the screens the program lays out for, and the default one.
FontSpec font(int cellHeight, int weight = 700)
{
    FontSpec f;
    f.face = "MS Sans Serif";
    f.cellHeight = cellHeight;
    f.weight = weight;
    return f;
}
const FontSpec programFonts[] = {font(7), font(9), font(11), font(17), font(28), font(13, 400)};

// Qt drawing the whole text in one call, inside the face's cell box, as a reference for
// the renderer's pixels.
PixelBuffer qtDrawn(int width, int height, const FontSpec& fontSpec, int x, int baseline,
                    const std::string& text, CPColor background, bool utf8 = false)
{
    PixelBuffer buf(width, height, grey);
    QImage image(reinterpret_cast<uchar*>(buf.data()), width, height, buf.bytesPerLine(),
                 QImage::Format_RGB32);
    const QFont f = qtFont(fontSpec);
    const QFontMetrics fm(f);
    const QString s = utf8 ? QString::fromUtf8(text.data(), qsizetype(text.size()))
                           : QString::fromLatin1(text.data(), qsizetype(text.size()));
    const int size = drawnSize(fontSpec);
    const QRect cell(x, baseline - textface::ascent(size), fm.horizontalAdvance(s),
                     textface::ascent(size) + textface::descent(size));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRect(cell);
    if (!background.isNone())
        painter.fillRect(cell, QColor::fromRgb(background.argb()));
    painter.setFont(f);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(x, baseline), s);
    return buf;
}

// Where two pictures differ, as "x,y" of the first difference, or "" if they are the same;
// pixels for which `ignored(x, y)` holds are not compared.
template <class Ignored>
std::string firstDifference(const PixelBuffer& a, const PixelBuffer& b, Ignored ignored)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && !ignored(x, y))
                return std::to_string(x) + "," + std::to_string(y);
    return "";
}
std::string firstDifference(const PixelBuffer& a, const PixelBuffer& b)
{
    return firstDifference(a, b, [](int, int) { return false; });
}

// Whether every pixel that differs from the grey paper lies inside r.
bool allPaintInside(const PixelBuffer& buf, const PixelRect& r)
{
    for (int y = 0; y < buf.height(); ++y)
        for (int x = 0; x < buf.width(); ++x)
            if (buf.pixel(x, y) != grey && !(x >= r.left && x <= r.right && y >= r.top && y <= r.bottom))
                return false;
    return true;
}

// The groups of touching set pixels (8-neighbours) in a buffer.
int inkGroups(const PixelBuffer& b, std::uint32_t paper)
{
    const int w = b.width(), h = b.height();
    std::vector<char> seen(std::size_t(w) * std::size_t(h), 0);
    int groups = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[std::size_t(y0 * w + x0)] || b.pixel(x0, y0) == paper) continue;
            ++groups;
            std::vector<std::pair<int, int>> open{{x0, y0}};
            seen[std::size_t(y0 * w + x0)] = 1;
            while (!open.empty()) {
                const auto [x, y] = open.back();
                open.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[std::size_t(ny * w + nx)] ||
                            b.pixel(nx, ny) == paper)
                            continue;
                        seen[std::size_t(ny * w + nx)] = 1;
                        open.push_back({nx, ny});
                    }
            }
        }
    return groups;
}

int groupsOf(const FontSpec& f, const std::string& text)
{
    TextRenderer& r = defaultTextRenderer();
    const TextExtent e = r.measure(f, text);
    PixelBuffer b(e.advance + 4, e.ascent + e.descent, grey);
    r.draw(b, f, 2, e.ascent, text, black, CPColor());
    return inkGroups(b, grey);
}

// The same for a character as Qt itself draws it.
int qtInkGroups(const QFont& f, const char* text)
{
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(f);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, 60), QString::fromLatin1(text));
    }
    PixelBuffer b(80, 80, 0xFFFFFFFFu);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) b.fillRow(y, x, x, image.pixel(x, y) | 0xFF000000u);
    return inkGroups(b, 0xFFFFFFFFu);
}

struct Placement {
    CPColor background;
    int x, baseline;  // relative to a buffer of the text's size plus a margin of 8
};

TEST(TextRenderer, ProgramTextsGiveQtsPixelsAndAdvances)
{
    TextRenderer& r = defaultTextRenderer();
    for (const FontSpec& fontSpec : programFonts) {
        for (const std::string text : programTexts) {
            SCOPED_TRACE("cell " + std::to_string(fontSpec.cellHeight) + " weight " +
                         std::to_string(fontSpec.weight) + " \"" + text + "\"");
            const TextExtent e = r.measure(fontSpec, text);
            const QFontMetrics fm(qtFont(fontSpec));
            EXPECT_EQ(e.advance, fm.horizontalAdvance(QString::fromLatin1(text.c_str())));
            EXPECT_EQ(e.ascent, textface::ascent(drawnSize(fontSpec)));
            EXPECT_EQ(e.descent, textface::descent(drawnSize(fontSpec)));

            const int w = e.advance + 16;
            const int h = e.ascent + e.descent + 16;
            const Placement placements[] = {
                {white, 8, 8 + e.ascent},
                {CPColor(), 8, 8 + e.ascent},
                {white, -e.advance / 2, 2},  // cut by the left and the top edge
                {CPColor(), w - e.advance / 2, h - 2},  // cut by the right and the bottom edge
            };
            // Where Qt's hinting joins the dot of an i or a j to its stem, the renderer parts
            // them: there the pixels above the letters' stems are not Qt's.
            const QFont qf = qtFont(fontSpec);
            const bool dotsJoined = qtInkGroups(qf, "i") == 1;
            for (const Placement& p : placements) {
                SCOPED_TRACE("at " + std::to_string(p.x) + "," + std::to_string(p.baseline));
                PixelBuffer buf(w, h, grey);
                const PixelRect changed = r.draw(buf, fontSpec, p.x, p.baseline, text, black, p.background);
                const auto aboveDottedStems = [&](int x, int y) {
                    if (!dotsJoined || y >= p.baseline - fm.xHeight()) return false;
                    const QString s = QString::fromLatin1(text.c_str());
                    for (qsizetype i = 0; i < s.size(); ++i) {
                        const int left = p.x + fm.horizontalAdvance(s.left(i));
                        if ((s[i] == 'i' || s[i] == 'j') && x >= left && x < left + fm.horizontalAdvance(s[i]))
                            return true;
                    }
                    return false;
                };
                EXPECT_EQ(firstDifference(buf, qtDrawn(w, h, fontSpec, p.x, p.baseline, text, p.background),
                                          aboveDottedStems),
                          "");
                EXPECT_TRUE(allPaintInside(buf, changed));
                EXPECT_EQ(changed, changed.intersected(buf.bounds()));
            }
        }
    }
}

// The face kerns "Te", "To" and "f.": the labels and "not def." keep the spacing of their
// single characters, so a text written in pieces ends where it ends in one.
TEST(TextRenderer, KernedPairsKeepTheAdvancesOfTheirCharacters)
{
    TextRenderer& r = defaultTextRenderer();
    for (const FontSpec& fontSpec : programFonts) {
        for (const std::string text : {" Temperature: ", " Total entropy:", "not def.", "Fit"}) {
            SCOPED_TRACE("cell " + std::to_string(fontSpec.cellHeight) + " \"" + text + "\"");
            int sum = 0;
            for (char c : text)
                sum += r.measure(fontSpec, std::string(1, c)).advance;
            EXPECT_EQ(r.measure(fontSpec, text).advance, sum);
        }
    }
}

// Characters outside ' ' .. '~' are drawn by Qt, the whole text at once; bytes that are
// not UTF-8 as Latin-1.
TEST(TextRenderer, OtherCharactersAreDrawnByQt)
{
    TextRenderer& r = defaultTextRenderer();
    const FontSpec fontSpec = font(17);
    for (const std::string text : {"25\xB0 caf\xE9", "\x7F", "a\tb"}) {
        SCOPED_TRACE(text);
        const TextExtent e = r.measure(fontSpec, text);
        const QFontMetrics fm(qtFont(fontSpec));
        EXPECT_EQ(e.advance, fm.horizontalAdvance(QString::fromLatin1(text.c_str())));
        const int w = e.advance + 16;
        const int h = e.ascent + e.descent + 16;
        PixelBuffer buf(w, h, grey);
        const PixelRect changed = r.draw(buf, fontSpec, 8, 8 + e.ascent, text, black, white);
        EXPECT_EQ(firstDifference(buf, qtDrawn(w, h, fontSpec, 8, 8 + e.ascent, text, white)), "");
        EXPECT_TRUE(allPaintInside(buf, changed));
    }
}

// The German panel's labels: an umlaut in UTF-8 is one letter, not two of Latin-1.
TEST(TextRenderer, TranslatedTextsAreDrawnAsUtf8)
{
    TextRenderer& r = defaultTextRenderer();
    const FontSpec fontSpec = font(17);
    for (const std::string text : {" L\xC3\xA4ufe:", "Gr\xC3\xB6\xC3\x9F" "en..."}) {
        SCOPED_TRACE(text);
        const TextExtent e = r.measure(fontSpec, text);
        const QFontMetrics fm(qtFont(fontSpec));
        EXPECT_EQ(e.advance, fm.horizontalAdvance(QString::fromUtf8(text.c_str())));
        const int w = e.advance + 16;
        const int h = e.ascent + e.descent + 16;
        PixelBuffer buf(w, h, grey);
        r.draw(buf, fontSpec, 8, 8 + e.ascent, text, black, white);
        EXPECT_EQ(firstDifference(buf, qtDrawn(w, h, fontSpec, 8, 8 + e.ascent, text, white, true)), "");
    }
}

TEST(TextRenderer, NoColoursPaintNothing)
{
    PixelBuffer buf(40, 20, grey);
    const PixelRect changed =
        defaultTextRenderer().draw(buf, font(9), 2, 12, "12.5", CPColor(), CPColor());
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(firstDifference(buf, PixelBuffer(40, 20, grey)), "");
}

}  // namespace

// Every size the layouts choose: the dots of i, j and the colon stand apart from their
// strokes, in a translated text with an umlaut too; and from 13 pixels up, the sizes the
// larger layouts choose, no two letters of a label touch but where the face joins them by
// design (the crossbars of "ft" and "tt").
TEST(TextRenderer, GlyphsStayWholeAndApart)
{
    for (int weight : {700, 400})
        for (int size = textface::minLegibleSize; size <= 100; ++size) {
            if (textface::lettersTouch(size)) continue;
            FontSpec f;
            f.weight = weight;
            f.size = size;
            for (const char* dotted : {"i", "j", ":", ";"})
                EXPECT_EQ(groupsOf(f, dotted), 2) << dotted << " at " << size << ", weight " << weight;
            EXPECT_EQ(groupsOf(f, "\xC3\xB6 i"), groupsOf(f, "\xC3\xB6") + 2) << "at " << size << ", weight " << weight;
            if (size == textface::minLegibleSize) continue;
            for (const char* text : {"Fit", "Time (steps)", "Entropy (bit)", "Mittel", "Theorie", "nicht gezeigt",
                                     "E10", "100'000", "After t = 500:", "Total", "System 2", "Number (log)"}) {
                int alone = 0, joined = 0;  // the pairs the face may join
                for (const char* c = text; *c; ++c) {
                    alone += groupsOf(f, std::string(1, *c));
                    joined += (c[0] == 'f' || c[0] == 't') && c[1] == 't';
                }
                EXPECT_GE(groupsOf(f, text), alone - joined) << '"' << text << "\" at " << size << ", weight " << weight;
            }
        }
}
