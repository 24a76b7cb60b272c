/*
 * Measures how well colours can be told apart instead of comparing them with fixed values. A
 * colour goes from 8-bit sRGB to linear RGB, through a matrix for one dichromacy and back to 8
 * bits, then to L*a*b*, where ciede2000 gives the distance of two colours; the contrast ratio
 * starts from linear RGB too. One test holds these measures against known results, since the
 * limits used for the palette depend on them. The last tests look for the palette's exact colours
 * in exported images and parse the option that selects it.
 */
#include "app/simulation/palette.h"
#include "cli_fixture.h"

#include <QImage>

#include <array>
#include <cmath>
#include <numbers>
#include <set>

// The colour-blind-safe palette: its colours stay apart for viewers with each of the
// three dichromacies, and its lines and quanta stand out; the exports use it.
namespace cli {
namespace {

using Vec = std::array<double, 3>;
using Matrix = std::array<Vec, 3>;

// Takes a channel of 0..255 to linear light of 0..1. Dark values lie on a straight piece of the
// curve: 10 / 255 is 0.0392, below 0.04045, and gives 0.0392 / 12.92 = 0.0030.
double linear(double c)
{
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double encoded(double v)
{
    // The matrices have negative entries and some above 1, so a mixed channel can leave 0..1: pure
    // green gives 1.052583 in the first row of protanopia. Unclamped, it would not fit 8 bits
    // afterwards.
    v = std::clamp(v, 0.0, 1.0);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}
Vec linearRgb(CPColor c) { return {linear(c.red()), linear(c.green()), linear(c.blue())}; }

// Dichromacy at severity 1.0 (Machado, Oliveira and Fernandes 2009), on linear RGB.
const Matrix deuteranopia = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
// As in the other two matrices, each row adds up to 1 within rounding, so white, black and greys
// stay as they are.
const Matrix protanopia = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matrix tritanopia = {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

CPColor seenWith(const Matrix& m, CPColor c)
{
    // The matrix mixes amounts of light, so it has to work on linear values; on the encoded ones
    // it would give other colours.
    const Vec l = linearRgb(c);
    std::array<std::uint8_t, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(255 * encoded(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2])));
    return {out[0], out[1], out[2]};
}

// CIE L*a*b* of an sRGB colour, white point D65.
Vec lab(CPColor c)
{
    const Vec l = linearRgb(c);
    // Each sum is divided by that of the white point, so white comes out as about 1, 1, 1 and
    // hence as L* = 100 with a* and b* near 0.
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    // The straight piece replaces the cube root near zero, where the root gets too steep. Both
    // give 6/29 at the border of 216/24389.
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The CIEDE2000 colour difference of two L*a*b* colours (Sharma, Wu and Dalal 2005).
double ciede2000(const Vec& p, const Vec& q)
{
    constexpr double pi = std::numbers::pi;
    const auto deg = [](double r) { return r * 180 / pi; };
    const auto rad = [](double d) { return d * pi / 180; };
    const auto pow7 = [](double v) { return std::pow(v, 7); };
    const double cMean = (std::hypot(p[1], p[2]) + std::hypot(q[1], q[2])) / 2;
    // Stretches a* for colours near grey: the factor 1 + g is 1.5 at chroma 0 and falls towards 1
    // as the chroma grows.
    const double g = 0.5 * (1 - std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25))));
    const double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
    const double c1 = std::hypot(a1, p[2]), c2 = std::hypot(a2, q[2]);
    const auto hue = [&](double a, double b) {
        // A grey has no hue and gets 0. Negative angles move up by 360, so hues lie in 0..360.
        const double h = a == 0 && b == 0 ? 0 : deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(a1, p[2]), h2 = hue(a2, q[2]);
    double dh = 0;
    // Takes the short way round the circle: from 350 to 10 the plain difference is -340, which
    // becomes 20. If either colour is grey the difference stays 0.
    if (c1 * c2 != 0) dh = h2 - h1 > 180 ? h2 - h1 - 360 : h2 - h1 < -180 ? h2 - h1 + 360 : h2 - h1;
    const double dL = q[0] - p[0], dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
    const double lMean = (p[0] + q[0]) / 2, cpMean = (c1 + c2) / 2;
    // The plain sum is kept when one colour is grey: its hue is 0, so the sum is the other's hue.
    double hMean = h1 + h2;
    // The mean must lie on the short arc as well: 350 and 10 are 340 apart and add up to 360,
    // which gives 0 and not 180.
    if (c1 * c2 != 0)
        hMean = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    // Largest at a mean hue of 275, in the blues, and fading quickly on both sides, so the
    // rotation term rT matters only there.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rC = 2 * std::sqrt(pow7(cpMean) / (pow7(cpMean) + pow7(25)));
    const double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sC = 1 + 0.045 * cpMean, sH = 1 + 0.015 * cpMean * t;
    const double rT = -std::sin(rad(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

// WCAG's contrast ratio of two colours.
double contrast(CPColor a, CPColor b)
{
    const auto luminance = [](CPColor c) {
        const Vec l = linearRgb(c);
        return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21, the largest ratio possible.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ColourDifference, IsCiede2000AsInItsPublishedTestData)
{
    // Pairs 1, 7, 17 and 34 of Sharma, Wu and Dalal's table.
    EXPECT_NEAR(ciede2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    // The first colour is a grey, so this pair takes the branches for zero chroma.
    EXPECT_NEAR(ciede2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
    EXPECT_NEAR(ciede2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
    EXPECT_NEAR(ciede2000({2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}), 0.9082, 1e-4);
    EXPECT_NEAR(contrast({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
}

using enum ColourRole;
const CPColor white{255, 255, 255}, black{0, 0, 0};
// Also called while the constants of this file are set up, before any test runs, to fill the pairs
// below.
CPColor safe(ColourRole r) { return roleColour(r, Palette::safe); }

struct Deficiency {
    const char* name;
    const Matrix* matrix;
};
const Deficiency deficiencies[] = {{"deuteranopia", &deuteranopia}, {"protanopia", &protanopia}, {"tritanopia", &tritanopia}};

// The colours a viewer must tell apart: the curves, the systems and their quanta and
// empty cells, the Boltzmann mean bars, fit, theory and current (black) bars, the split
// distribution's bars and marks.
const std::vector<std::array<CPColor, 2>> pairs = {
    {safe(curve1), safe(curve2)},     {safe(curve1), safe(total)},      {safe(curve2), safe(total)},
    {safe(system1), safe(system2)},   {safe(quantum), safe(system1)},   {safe(quantum), safe(system2)},
    {safe(quantum), black},           {safe(meanBars), safe(fit)},      {safe(meanBars), safe(theory)},
    {safe(fit), safe(theory)},        {safe(meanBars), black},          {safe(theory), black},
    {safe(splitBars), safe(splitMarks)},
};

TEST(SafePalette, EveryPairStaysApartUnderEachDichromacy)
{
    for (const Deficiency& d : deficiencies)
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto [a, b] = pairs[i];
            // Both colours pass through the same matrix before they are measured. The index in the
            // message counts from 0 through the pairs above.
            EXPECT_GE(ciede2000(lab(seenWith(*d.matrix, a)), lab(seenWith(*d.matrix, b))), 20.0)
                << "pair " << i << " under " << d.name;
        }
    // The original colours do not: red and green curves, under deuteranopia.
    const CPColor red = roleColour(curve1, Palette::original), green = roleColour(curve2, Palette::original);
    // Shows that the limit of 20 can fail: a limit that the original red and green also met would
    // prove nothing about the safe palette.
    EXPECT_LT(ciede2000(lab(seenWith(deuteranopia, red)), lab(seenWith(deuteranopia, green))), 20.0);
}

TEST(SafePalette, LinesStandOutOnWhiteAndQuantaOnTheirSystems)
{
    // A ratio of 3 is WCAG's minimum for graphical objects. The role is printed as a number
    // because a scoped enum has no output operator of its own.
    for (ColourRole r : {curve1, curve2, total, meanBars, fit, theory, splitMarks})
        EXPECT_GE(contrast(safe(r), white), 3.0) << int(r);
    EXPECT_GE(contrast(safe(quantum), safe(system1)), 3.0);
    EXPECT_GE(contrast(safe(quantum), safe(system2)), 3.0);
    // Without colours the palette is not asked.
    for (ColourRole r : {system1, quantum, curve1, theory})
        EXPECT_EQ(roleColour(r, Palette::safe, true), roleColour(r, Palette::original, true));
}

std::set<std::uint32_t> coloursOf(const std::string& png)
{
    // Format_RGB32 makes every pixel opaque, so the values can be compared with argb(). An image
    // that cannot be loaded has no pixels and gives an empty set, which fails the checks for
    // colours that must be there.
    const QImage image = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    std::set<std::uint32_t> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
    return seen;
}

class PaletteExport : public CliTest {};

TEST_F(PaletteExport, TheSafePaletteColoursTheSystemsQuantaCurvesAndBars)
{
    TempDir entropy, boltzmann;
    ASSERT_EQ(exportWith({.simulation = "entropy", .seed = 11u, .safePalette = true}, entropy.path().string()), 0);
    // The theory is drawn on request, and its colour is looked for in the bars below.
    ASSERT_EQ(exportWith({.simulation = "boltzmann", .simulationOptions = {{"--theory", {}}}, .seed = 3u, .safePalette = true},
                         boltzmann.path().string()),
              0);
    // Looks for the exact colour: one matching pixel is enough, and blended shades at edges do not
    // count.
    const auto has = [](const std::set<std::uint32_t>& seen, ColourRole r, Palette p) {
        return seen.count(roleColour(r, p).argb()) > 0;
    };
    const std::set<std::uint32_t> system = coloursOf(entropy / "system.png");
    const std::set<std::uint32_t> curves = coloursOf(entropy / "graphics.png");
    const std::set<std::uint32_t> bars = coloursOf(boltzmann / "graphics.png");
    for (ColourRole r : {system1, system2, quantum}) {
        EXPECT_TRUE(has(system, r, Palette::safe)) << int(r);
        // Safe colours alone would not show that every part was switched; a single pixel left in
        // the role's original colour fails here.
        EXPECT_FALSE(has(system, r, Palette::original)) << int(r);
    }
    for (ColourRole r : {curve1, curve2, total}) {
        EXPECT_TRUE(has(curves, r, Palette::safe)) << int(r);
        EXPECT_FALSE(has(curves, r, Palette::original)) << int(r);
    }
    for (ColourRole r : {meanBars, fit, theory}) {
        EXPECT_TRUE(has(bars, r, Palette::safe)) << int(r);
        EXPECT_FALSE(has(bars, r, Palette::original)) << int(r);
    }
}

TEST(PaletteOption, TakesSafeOrOriginal)
{
    EXPECT_TRUE(parseCommandLine({"--palette", "safe"}).options.safePalette);
    const ParsedCommandLine original = parseCommandLine({"--palette", "original"});
    // Rules out an error first, since false alone would not tell an accepted 'original' from a
    // refused value.
    EXPECT_TRUE(original.error.empty());
    EXPECT_FALSE(original.options.safePalette);
    EXPECT_EQ(parseCommandLine({"--palette", "pastel"}).error, "--palette: expected 'safe' or 'original', got 'pastel'");
    EXPECT_FALSE(parseCommandLine({"--palette"}).error.empty());
}

}  // namespace
}  // namespace cli
