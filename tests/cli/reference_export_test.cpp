/*
 * Guards the output of runs with default sizes against change. Each case exports with fixed
 * options and a fixed seed into a temporary folder. The hash of its data.csv is looked up in the
 * reference list under the case's folder name, and its three pictures are compared with those in
 * that folder.
 */
#include "cli_fixture.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <map>
#include <string>

// Exports with the default sizes stay what the program wrote before the sizes could be
// chosen. The pictures in reference/ were made by that program with the options below;
// data.sha256 holds the SHA-256 of each data.csv. The pictures are compared pixel by
// pixel, so that a change of the PNG encoding alone does not count.
namespace cli {
namespace {

const fs::path referenceDir = fs::path(TEST_SOURCE_DIR) / "cli" / "reference";

struct ReferenceCase {
    // Serves as the folder of the reference pictures, as the prefix of the path in data.sha256
    // and, changed slightly, as the test's name.
    const char* folder;
    ProgramOptions options;
};

const ReferenceCase referenceCases[] = {
    {"entropy-seed1", {.simulation = "entropy", .seed = 1u}},
    {"entropy-demon-seed5",
     {.simulation = "entropy",
      .simulationOptions = {{"--demon", {}}, {"--stop-at-equilibrium", {}}},
      .seed = 5u,
      .noColor = true}},
    {"entropy-vga-seed9", {.simulation = "entropy", .seed = 9u, .screen = ScreenSize{640, 480}}},
    {"boltzmann-seed3", {.simulation = "boltzmann", .seed = 3u}},
    {"boltzmann-levels-seed7",
     {.simulation = "boltzmann",
      .simulationOptions = {{"--excitation", "60"}, {"--show-levels", {}}},
      .seed = 7u,
      .noColor = true}},
    {"boltzmann-hd-seed2",
     {.simulation = "boltzmann",
      .simulationOptions = {{"--excitation", "20"}},
      .seed = 2u,
      .screen = ScreenSize{1600, 1200}}},
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.folder; }

std::map<std::string, std::string> referenceHashes()
{
    // Maps a path to its hash from pairs separated by white space, hash first. Paths with spaces
    // would break the pairing.
    std::map<std::string, std::string> hashes;
    std::istringstream in(readBytes(referenceDir / "data.sha256"));
    std::string hash, path;
    while (in >> hash >> path) hashes[path] = hash;
    return hashes;
}

std::string sha256(const std::string& bytes)
{
    // toHex() gives lower-case digits, so the reference list must use them as well.
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

PixelBuffer decoded(const fs::path& png)
{
    const QImage image = QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
    // A picture that cannot be read has width and height 0 and becomes a buffer of 1 x 1.
    PixelBuffer pixels(std::max(image.width(), 1), std::max(image.height(), 1));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) pixels.setPixel(x, y, image.pixel(x, y));
    return pixels;
}

class ReferenceExportTest : public CliTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceExportTest, DefaultSizesExportWhatTheProgramExportedBefore)
{
    TempDir tmp;
    ASSERT_EQ(exportWith(GetParam().options, tmp.path().string()), 0);
    const std::string folder = GetParam().folder;

    // A path not in the list yields an empty string through operator[], which the next line
    // reports as a missing reference.
    const std::string expected = referenceHashes()[folder + "/data.csv"];
    ASSERT_FALSE(expected.empty()) << "no reference hash for " << folder;
    EXPECT_EQ(sha256(readBytes(tmp / "data.csv")), expected) << "data.csv differs";

    for (const char* picture : {"graphics.png", "results.png", "system.png"})
        EXPECT_EQ(differences(tmp / picture, decoded(referenceDir / folder / picture)), "") << picture;
}

INSTANTIATE_TEST_SUITE_P(Reference, ReferenceExportTest, ::testing::ValuesIn(referenceCases),
                         [](const auto& info) {
                             // GoogleTest does not take hyphens in test names: "entropy-seed1"
                             // becomes "entropy_seed1".
                             std::string name = info.param.folder;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace cli
