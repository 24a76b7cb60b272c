#include "cli_fixture.h"

#include "platform/text_renderer.h"
#include "platform/translation.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

// Exports of sizes and views whose bars, curves, discs or other labels ran into a title or
// a label: each of those texts is found whole in the picture, its cell box exactly as the
// text alone draws it, nothing over it and nothing of it erased.
namespace cli {
namespace {

constexpr std::uint32_t white = 0xFFFFFFFFu, red = 0xFFFF0000u, green = 0xFF00FF00u;

// A text to find, in a part of the picture given in fractions of its width and height.
// `paper` is the colour around the glyphs: white where the text clears its box, the bar's
// colour for the System window's titles, which leave their background.
struct Label {
    std::string text;
    double left = 0, top = 0, right = 1, bottom = 1;
    std::uint32_t paper = white;
    bool firstInRow = false;  // nothing stands left of it in its rows
};

struct Case {
    const char* name;
    ProgramOptions options;
    const char* picture;
    std::vector<Label> labels;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The text as the program draws it at `size`, in its bold face, on `paper`.
PixelBuffer drawnAlone(const std::string& text, int size, std::uint32_t paper, int& baseline)
{
    FontSpec font;
    font.weight = 700;
    font.size = size;
    TextRenderer& renderer = defaultTextRenderer();
    const TextExtent e = renderer.measure(font, text);
    PixelBuffer box(std::max(e.advance, 1), std::max(e.ascent + e.descent, 1), paper);
    renderer.draw(box, font, 0, e.ascent, text, CPColor(0, 0, 0),
                  paper == white ? CPColor(255, 255, 255) : CPColor());
    baseline = e.ascent;
    return box;
}

bool foundAt(const QImage& image, const PixelBuffer& box, int x0, int y0, bool firstInRow)
{
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (image.pixel(x0 + x, y0 + y) != box.pixel(x, y)) return false;
    for (int y = 0; y < box.height() && firstInRow; ++y)
        for (int x = 0; x < x0; ++x)
            if (image.pixel(x, y0 + y) != white) return false;
    return true;
}

// Whether the label stands whole, at some size of the face, within its part of the picture.
bool foundWhole(const QImage& image, const Label& label)
{
    const int x0 = int(label.left * image.width()), x1 = int(label.right * image.width());
    const int y0 = int(label.top * image.height()), y1 = int(label.bottom * image.height());
    for (int size = 6; size <= 60; ++size) {
        int baseline = 0;
        const PixelBuffer box = drawnAlone(label.text, size, label.paper, baseline);
        for (int y = y0; y + box.height() <= y1; ++y)
            for (int x = x0; x + box.width() <= x1; ++x)
                if (foundAt(image, box, x, y, label.firstInRow)) return true;
    }
    return false;
}

ProgramOptions entropy(int cells1, int cells2, int quanta, ScreenSize screen, bool split = false)
{
    return {.simulation = "entropy",
            .simulationOptions = {{"--cells", std::to_string(cells1) + ',' + std::to_string(cells2)},
                                  {"--quanta", std::to_string(quanta)},
                                  {"--view", split ? "split" : "time"}},
            .seed = 1u,
            .screen = screen};
}

ProgramOptions boltzmann(int particles, ScreenSize screen)
{
    return {.simulation = "boltzmann",
            .simulationOptions = {{"--particles", std::to_string(particles)}, {"--theory", {}}, {"--log-scale", {}}},
            .seed = 3u,
            .screen = screen};
}

constexpr ScreenSize vga{640, 480}, xga{1024, 768};

// The left tenth of a time view holds the entropy axis' labels; at 640x480 its "0" lies
// within 3..8 % of the width, before the time axis' own "0", with nothing left of it.
constexpr double axisLabels = 0.1;

const Case cases[] = {
    // The E0 bar and the theory curve's first point reach the top of the log scale.
    {"LogScaleOf400Particles", boltzmann(400, xga), "graphics.png", {{"Number (log)", 0, 0, 0.5, 0.3}}},
    {"LogScaleOf400ParticlesGerman", boltzmann(400, vga), "graphics.png", {{"Anzahl (log)", 0, 0, 0.5, 0.3}}},
    // On a low screen five counts are fewer rows than a text is high: the legend's rows
    // below "Fit" cut each other's descenders.
    {"LegendOfTheLogScaleOnALowScreen", boltzmann(20, vga), "graphics.png", {{"Theory", 0.4, 0, 1, 0.5}}},
    // The most probable splits lie at the right end, under the axis' title.
    {"SplitViewOfALargeSystem2", entropy(10, 70, 10, xga, true), "graphics.png", {{"Quanta in system 2", 0.5, 0.7}}},
    {"SplitViewOfALargeSystem2German", entropy(10, 70, 10, vga, true), "graphics.png",
     {{"Quanten in System 2", 0.5, 0.7}}},
    {"SplitViewOfTheDefaultSizes", entropy(20, 60, 20, vga, true), "graphics.png", {{"Quanta in system 2", 0.5, 0.7}}},
    // Small systems: the curves run through the time axis' title; a reference line on 0
    // or next to another one.
    {"TimeViewOfTinySystems", entropy(2, 2, 1, vga), "graphics.png",
     {{"Time (steps)", 0.5, 0.7}, {"0", 0.03, 0.7, 0.08, 1, white, true}, {"1.0", 0, 0.5, axisLabels}}},
    {"TimeViewOfAnEmptySystem2", entropy(200, 2, 30, vga), "graphics.png",
     {{"0", 0.03, 0.7, 0.08, 1, white, true}, {"118.3", 0, 0, axisLabels}}},
    {"TimeViewOfALargeSystem2", entropy(10, 70, 10, vga), "graphics.png",
     {{"Time (steps)", 0.5, 0.7}, {"39.2", 0, 0, axisLabels, 0.5}, {"35.9", 0, 0, axisLabels, 0.5}}},
    // The total's reference line, the highest any curve reaches, a tenth under the top.
    {"TimeViewWithTheTotalNearTheTop", entropy(35, 191, 17, vga), "graphics.png", {{"Entropy (bit)", 0, 0, 0.5, 0.3}}},
    // Long labels at large sizes keep to their room.
    {"TimeViewOfTheLargestSystems", entropy(200, 200, 200, vga), "graphics.png",
     {{"391.7", 0, 0, axisLabels, 0.5}, {"195.9", 0, 0, axisLabels}, {"77'814'000", 0.7, 0.7}}},
    // The System window: a title in a bar narrower than it, or under large discs.
    {"SystemOf2And200Cells", entropy(2, 200, 2, vga), "system.png",
     {{"System 1", 0, 0, 0.5, 0.5, red}, {"System 2", 0, 0, 1, 0.5, green}}},
    {"SystemOf200And2Cells", entropy(200, 2, 30, xga), "system.png",
     {{"System 1", 0, 0, 1, 0.5, red}, {"System 2", 0.5, 0, 1, 0.5, green}}},
    {"SystemOf2And2Cells", entropy(2, 2, 1, vga), "system.png",
     {{"System 1", 0, 0, 0.5, 0.5, red}, {"System 2", 0.5, 0, 1, 0.5, green}}},
};

class WholeLabels : public CliTest, public ::testing::WithParamInterface<Case> {};

TEST_P(WholeLabels, EveryTitleAndLabelStandsWhole)
{
    const Case& c = GetParam();
    const bool german = std::string(c.name).ends_with("German");
    if (german) {
        ASSERT_TRUE(setLanguage("de"));
    }
    TempDir tmp;
    const int status = exportWith(c.options, tmp.path().string());
    if (german) setLanguage("en");
    ASSERT_EQ(status, 0);
    const QImage image = QImage(QString::fromStdString(tmp / c.picture)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    for (const Label& label : c.labels) EXPECT_TRUE(foundWhole(image, label)) << '"' << label.text << "\" is not whole";
}

INSTANTIATE_TEST_SUITE_P(Exports, WholeLabels, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cli
