#include "app/layout.h"
#include "app/run_loop.h"
#include "app/simulation/simulation.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/simulation.h"
#include "entropy/entropy.h"
#include "entropy/simulation.h"
#include "platform/cp_canvas.h"
#include "platform/cp_window.h"
#include "platform/text_renderer.h"
#include "program_fixture.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// On large screens the Graphics window grows as a whole: its texts with the Results panel,
// its frame, axes, ticks and bars with the curves. Read from the back row: a reader
// (tesseract, on the picture as drawn, not magnified) finds every label right.
namespace {

constexpr std::uint32_t white = 0xFFFFFFFFu;

struct Screen {
    int width, height;
};

class LargeScreen : public ProgramFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override { buildProgram(GetParam().width, GetParam().height, 3); }
};

// The rows that the digits' ink covers when drawn in `font`.
int digitInkHeight(const FontSpec& font)
{
    TextRenderer& r = defaultTextRenderer();
    const TextExtent e = r.measure(font, "0123456789");
    PixelBuffer box(e.advance, e.ascent + e.descent, white);
    r.draw(box, font, 0, e.ascent, "0123456789", CPColor(0, 0, 0), CPColor());
    int top = box.height(), bottom = -1;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (box.pixel(x, y) != white) top = std::min(top, y), bottom = std::max(bottom, y);
    return bottom - top + 1;
}

// The black run through (x, y) along a column (vertical) or a row.
int runThrough(const CPCanvas& c, int x, int y, bool vertical)
{
    const auto black = [&](int d) {
        const int px = vertical ? x : x + d, py = vertical ? y + d : y;
        return px >= 0 && py >= 0 && px < c.width() && py < c.height() && c.pixel(px, py) == 0xFF000000u;
    };
    if (!black(0)) return 0;
    int low = 0, high = 0;
    while (black(low - 1)) --low;
    while (black(high + 1)) ++high;
    return high - low + 1;
}

TEST_P(LargeScreen, TickDigitsAreATallShareOfTheScreenAndTheLinesAsWideAsTheCurves)
{
    const int least = GetParam().height / 90;
    selectSimulation(entropySimulation());
    setUpSimulation();
    const CPCanvas& g = run().pG->canvas();
    EXPECT_GE(digitInkHeight(g.font()), least) << "entropy";
    EXPECT_GE(run().layout.lineWidth, 2);
    const int middle = g.toColumn(maxTimeE() / 4);
    EXPECT_EQ(runThrough(g, middle, g.toRow(0), true), run().layout.lineWidth) << "time axis";
    EXPECT_EQ(runThrough(g, g.toColumn(0), g.toRow(maxEntropy() * 0.75), false), run().layout.lineWidth) << "entropy axis";

    teardownProgram();
    buildProgram(GetParam().width, GetParam().height, 3);
    selectSimulation(boltzmannSimulation());
    setUpSimulation();
    const CPCanvas& b = run().pG->canvas();
    EXPECT_GE(digitInkHeight(b.font()), least) << "Boltzmann";
    EXPECT_EQ(runThrough(b, b.toColumn(5.5), b.toRow(0), true), run().layout.lineWidth) << "energy axis";
    EXPECT_EQ(runThrough(b, b.toColumn(-0.2), b.toRow(60), false), run().layout.lineWidth) << "count axis";
    EXPECT_EQ(runThrough(b, b.toColumn(0), b.toRow(20), false), 5 * run().layout.lineWidth) << "bar of level 0";
    // The System window's level lines.
    const CPCanvas& s = run().pS->canvas();
    EXPECT_EQ(runThrough(s, s.width() - 2, run().layout.sWindowHeight - 5 * run().layout.sLevel, true), run().layout.lineWidth) << "level line";
}

INSTANTIATE_TEST_SUITE_P(Screens, LargeScreen,
                         ::testing::Values(Screen{1920, 1080}, Screen{2560, 1440}, Screen{3840, 2160}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A label as the reader is asked for it: its text and the characters it may hold.
struct Label {
    std::string text;
    const char* characters;  // nullptr: any
};
constexpr const char* digits = "0123456789.'";
constexpr const char* levels = "E0123456789";
constexpr const char* words = nullptr;  // any character but braces and brackets, which no label holds

// Where `text`, drawn alone in `font` on white, stands whole in the canvas: its cell box.
std::optional<PixelRect> findText(const CPCanvas& c, const std::string& text)
{
    TextRenderer& r = defaultTextRenderer();
    const TextExtent e = r.measure(c.font(), text);
    PixelBuffer alone(e.advance, e.ascent + e.descent, white);
    r.draw(alone, c.font(), 0, e.ascent, text, CPColor(0, 0, 0), CPColor(255, 255, 255));
    for (int y = 0; y + alone.height() <= c.height(); ++y)
        for (int x = 0; x + alone.width() <= c.width(); ++x) {
            bool same = true;
            for (int v = 0; v < alone.height() && same; ++v)
                for (int u = 0; u < alone.width() && same; ++u) same = c.pixel(x + u, y + v) == alone.pixel(u, v);
            if (same) return PixelRect{x, y, x + alone.width() - 1, y + alone.height() - 1};
        }
    return std::nullopt;
}

// What tesseract reads in the box, as one line, with a white margin and no magnification.
std::string readBox(const CPCanvas& c, const PixelRect& box, const char* characters, const QString& folder)
{
    constexpr int margin = 10;
    QImage image(box.right - box.left + 1 + 2 * margin, box.bottom - box.top + 1 + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) image.setPixel(x - box.left + margin, y - box.top + margin, c.pixel(x, y));
    const QString file = folder + "/label.png";
    image.save(file);
    QStringList arguments{file, "-", "--psm", "7"};
    if (characters)
        arguments << "-c" << QString("tessedit_char_whitelist=") + characters;
    else
        arguments << "-c" << "tessedit_char_blacklist={}[]";
    QProcess reader;
    // One thread: beside the other tests its threads would only wait for each other.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OMP_THREAD_LIMIT", "1");
    reader.setProcessEnvironment(environment);
    reader.start("tesseract", arguments);
    if (!reader.waitForFinished(-1) || reader.exitCode() != 0) return "(tesseract failed)";
    return reader.readAllStandardOutput().trimmed().toStdString();
}

class ReadFromTheBackRow : public ProgramFixture {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("tesseract").isEmpty()) GTEST_SKIP() << "tesseract is not installed";
        buildProgram(1920, 1080, 3);
    }

    void expectRead(const std::vector<Label>& labels)
    {
        QTemporaryDir folder;
        const CPCanvas& c = run().pG->canvas();
        for (const Label& l : labels) {
            const std::optional<PixelRect> box = findText(c, l.text);
            if (!box) {
                ADD_FAILURE() << "\"" << l.text << "\" is not drawn whole";
                continue;
            }
            EXPECT_EQ(readBox(c, *box, l.characters, folder.path()), l.text);
        }
    }
};

TEST_F(ReadFromTheBackRow, EveryLabelOfTheTimeView)
{
    ASSERT_TRUE(run().showLegend) << "the legend is on by default at 1920x1080";
    selectSimulation(entropySimulation());
    setUpSimulation();
    expectRead({{"0", digits}, {"100'000", digits}, {"200'000", digits}, {"70", digits}, {"13.9", digits},
                {"45.6", digits}, {"59.5", digits}, {"Entropy (bit)", words}, {"Time (steps)", words},
                {"System 1", words}, {"System 2", words}, {"Total", words}, {"Straight lines: the equilibrium", words}});
}

TEST_F(ReadFromTheBackRow, EveryLabelOfTheDistributionAtTheEnd)
{
    selectSimulation(boltzmannSimulation());
    setUpSimulation();
    start();
    while (run().state == running) periodWork(nullptr, nullptr);
    std::vector<Label> labels = {{"0", digits},        {"40", digits},     {"80", digits},
                                 {"Number", words},  {"Energy", words}, {"After t = 500:", words},
                                 {"Mean", words},    {"Fit", words}};
    for (int L = 0; L <= 10; ++L) labels.push_back({"E" + std::to_string(L), levels});
    expectRead(labels);
}

}  // namespace
