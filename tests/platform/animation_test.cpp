/*
 * Encodes small made-up picture sequences into memory as GIF or MP4, writes the bytes to a
 * temporary file and decodes them again to compare pictures, times and colours. Most tests follow
 * that path through encode and writeFile to a reader in the animation namespace. The remaining
 * checks cover encoding on a separate thread, the refusal of a wrongly sized picture and the
 * choice of format from a path.
 */
#include "outcome_message.h"
#include "animation_files.h"

#include "platform/animation_encoder.h"
#include "platform/cp_color.h"
#include "platform/encoder_thread.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace {

using animation::pictureDifference;

std::uint32_t colour(int index) { return CPColor::toRGB(index).argb(); }

// A 9 x 5 white picture; odd sizes on purpose.
PixelBuffer blank() { return PixelBuffer(9, 5, colour(15)); }

std::string writeFile(const QTemporaryDir& dir, const char* name, const std::string& bytes)
{
    const std::string path = dir.filePath(name).toStdString();
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // reader opens the returned path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A picture and the time it appears, in milliseconds from the start. It is shown until the next
// one's time, and the last one until the end time given to finish.
struct Timed {
    PixelBuffer picture;
    std::int64_t ms;
};

// Four pictures: a red pixel appears, nothing changes, a green bar is drawn, the red
// pixel goes.
std::vector<Timed> sequence()
{
    std::vector<Timed> s;
    PixelBuffer p = blank();
    s.push_back({p, 0});
    p.setPixel(2, 1, colour(12));
    s.push_back({p, 40});
    s.push_back({p, 80});
    // Rectangles are left, top, right, bottom with both ends included, so this bar is four pixels
    // wide and one high.
    p.fill({4, 3, 7, 3}, colour(2));
    s.push_back({p, 123});
    p.setPixel(2, 1, colour(15));
    s.push_back({p, 160});
    return s;
}

// Uses EXPECT, not ASSERT, because an ASSERT can only return from a void function. If no encoder
// can be made the failure is recorded and the result is empty. The pictures must come in order of
// time, and width and height must be passed whenever the pictures are not 9 x 5.
std::string encode(AnimationFormat format, const std::vector<Timed>& pictures, std::int64_t endMs, int width = 9,
                   int height = 5)
{
    MemoryOutput output;
    EncoderResult encoder = makeAnimationEncoder(format, width, height, output);
    EXPECT_EQ(messageOf(encoder), "");
    if (!encoder) return {};
    for (const Timed& p : pictures) EXPECT_EQ(messageOf((*encoder)->addFrame(p.picture, p.ms)), "");
    EXPECT_EQ(messageOf((*encoder)->finish(endMs)), "");
    return output.bytes();
}

TEST(GifAnimation, FramesStoreOnlyWhatChangedAndShowThePicturesForTheirTimes)
{
    QTemporaryDir dir;
    const auto pictures = sequence();
    const auto gif = animation::readGif(writeFile(dir, "a.gif", encode(AnimationFormat::Gif, pictures, 2160)));
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.width, 9);
    EXPECT_EQ(gif.height, 5);
    EXPECT_TRUE(gif.loops);

    // The unchanged picture at 80 ms lengthens the one before it.
    const struct {
        // The index into sequence(); 2 is absent because that picture gets no frame of its own.
        // Delays are differences of rounded times, so rounding errors do not add up: 0, 40, 123,
        // 160 and 2160 ms become 0, 4, 12, 16 and 216 cs, which gives 4, 8, 4 and 200.
        std::size_t picture;
        PixelRect stored;
        int delayCs;
    } expected[] = {
        {0, {0, 0, 8, 4}, 4},
        {1, {2, 1, 2, 1}, 8},
        {3, {4, 3, 7, 3}, 4},  // 40..120 ms rounds to 4..12 cs
        {4, {2, 1, 2, 1}, 200},
    };
    // Must stop the test on failure, since the loop below indexes expected by the frame number.
    ASSERT_EQ(gif.frames.size(), std::size(expected));
    for (std::size_t i = 0; i < gif.frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictureDifference(gif.frames[i].picture, pictures[expected[i].picture].picture), "");
        EXPECT_EQ(gif.frames[i].stored, expected[i].stored);
        EXPECT_EQ(gif.frames[i].delayCs, expected[i].delayCs);
    }
}

// The ensemble's pale bands beside the 16-colour table, then a frame of 100 colours more
// than the file's own table holds: every pixel decodes to its colour.
TEST(GifAnimation, KeepsEveryColourOfThePictures)
{
    QTemporaryDir dir;
    PixelBuffer bands(20, 15, colour(15));
    bands.fill({0, 0, 19, 0}, 0xFFBFBFEFu);
    bands.fill({0, 1, 19, 1}, 0xFFBFEFBFu);
    bands.fill({0, 2, 19, 2}, 0xFFEFBFBFu);
    PixelBuffer many = bands;
    // Fills rows 5 to 9 with one colour per pixel. Only the green byte varies, over the odd values
    // 1 to 199, so the 100 colours are all different.
    for (int i = 0; i < 100; ++i) many.setPixel(i % 20, 5 + i / 20, 0xFF000000u | std::uint32_t(i * 2 + 1) << 8);
    // Ending with the bands again also checks that the many colours are taken away.
    const std::vector<Timed> pictures{{bands, 0}, {many, 40}, {bands, 80}};
    const auto gif = animation::readGif(writeFile(dir, "a.gif", encode(AnimationFormat::Gif, pictures, 100, 20, 15)));
    ASSERT_EQ(gif.error, "");
    ASSERT_EQ(gif.frames.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(pictureDifference(gif.frames[i].picture, pictures[i].picture), "") << "frame " << i;
}

// Players stretch a frame shorter than 2 centiseconds to 10: none is that short, and the
// frames still add up to the end time.
TEST(GifAnimation, NoFrameIsShorterThanTwoCentisecondsAndTheTotalIsKept)
{
    QTemporaryDir dir;
    PixelBuffer p = blank();
    std::vector<Timed> pictures{{p, 0}};
    for (std::int64_t ms : {40, 50, 55, 90}) {
        // The columns are 4, 5, 1 and 0 and no colour is white, so each picture differs from the
        // one before and must get its own frame.
        p.setPixel(int(ms % 9), 2, colour(int(ms % 7)));
        pictures.push_back({p, ms});
    }
    const auto gif = animation::readGif(writeFile(dir, "a.gif", encode(AnimationFormat::Gif, pictures, 2090)));
    ASSERT_EQ(gif.error, "");
    ASSERT_EQ(gif.frames.size(), pictures.size());
    int total = 0;
    for (const auto& f : gif.frames) {
        EXPECT_GE(f.delayCs, 2);
        total += f.delayCs;
    }
    // 2090 ms are 209 cs. If the first frame lasts its 4 cs, the three short ones take 6 and the
    // last one has 199 left.
    EXPECT_EQ(total, 209);
    EXPECT_EQ(gif.frames[1].delayCs, 2);  // 40..50 ms
    EXPECT_EQ(gif.frames[2].delayCs, 2);  // 50..55 ms, shown from 60
    EXPECT_EQ(gif.frames[3].delayCs, 2);  // 55..90 ms, shown from 80 until it has caught up
}

TEST(GifAnimation, TheEncoderThreadMakesTheSameFile)
{
    const auto pictures = sequence();
    MemoryOutput output;
    // The encoder writes into output, which is declared first so that it outlives the thread
    // object. The bytes are read after finish has returned.
    EncoderThread thread(std::move(*makeAnimationEncoder(AnimationFormat::Gif, 9, 5, output)));
    for (const Timed& p : pictures) thread.post(p.picture, p.ms);
    ASSERT_EQ(messageOf(thread.finish(2160)), "");
    EXPECT_EQ(output.bytes(), encode(AnimationFormat::Gif, pictures, 2160));
}

TEST(Mp4Animation, DecodesWithEveryPictureAtAnEvenSizeAndLastsToTheEnd)
{
    QTemporaryDir dir;
    const auto video = animation::readVideo(writeFile(dir, "a.mp4", encode(AnimationFormat::Mp4, sequence(), 2160)));
    ASSERT_EQ(video.error, "");
    // The expected codec depends on which encoder is in use.
    EXPECT_EQ(video.codec, mp4EncoderName() == "mpeg4" ? "mpeg4" : "h264");
    // The odd size 9 x 5 is rounded up to 10 x 6.
    EXPECT_EQ(video.width, 10);
    EXPECT_EQ(video.height, 6);
    // Unlike in the GIF, the unchanged picture at 80 ms counts as a frame.
    EXPECT_EQ(video.frames, 5);
    EXPECT_NEAR(video.seconds, 2.16, 0.01);
}

// The colours as players show them: tagged BT.709 in full range from HD sizes on, BT.601
// in limited range below, converted with the same matrix; the index in front of the
// pictures.
TEST(Mp4Animation, TagsItsColoursConvertsWithThemAndHasItsIndexInFront)
{
    const struct {
        int width, height;
        const char* space;
        const char* primaries;
        const char* transfer;
        const char* range;
    } cases[] = {
        {640, 400, "smpte170m", "smpte170m", "smpte170m", "tv"},
        {1280, 720, "bt709", "bt709", "bt709", "pc"},
    };
    // Flat fields of every colour the windows use: the 16-colour table and the bands.
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < 16; ++i) colours.push_back(colour(i));
    for (std::uint32_t band : {0xFFBFBFEFu, 0xFFBFEFBFu, 0xFFEFBFBFu}) colours.push_back(band);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.space);
        QTemporaryDir dir;
        PixelBuffer p(c.width, c.height);
        // 19 fields do not divide the width evenly: 640 gives fields of 33 pixels and leaves 13
        // columns over, which are not compared.
        const int fieldWidth = c.width / int(colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i)
            p.fill({int(i) * fieldWidth, 0, int(i + 1) * fieldWidth - 1, c.height - 1}, colours[i]);
        const std::string path = writeFile(dir, "a.mp4", encode(AnimationFormat::Mp4, {{p, 0}}, 1000, c.width, c.height));
        // The first nine characters name the first two boxes; moov holds the index.
        EXPECT_EQ(animation::mp4Boxes(path).substr(0, 9), "ftyp moov");
        const auto video = animation::readVideo(path);
        ASSERT_EQ(video.error, "");
        EXPECT_EQ(video.colorSpace, c.space);
        EXPECT_EQ(video.colorPrimaries, c.primaries);
        EXPECT_EQ(video.colorTransfer, c.transfer);
        EXPECT_EQ(video.colorRange, c.range);
        for (std::size_t i = 0; i < colours.size(); ++i) {
            // Samples the middle of each field, away from the borders where compression mixes
            // neighbouring colours.
            const std::uint32_t shown = video.firstPicture.pixel(int(i) * fieldWidth + fieldWidth / 2, c.height / 2);
            // Compares red, green and blue separately and allows 3 of 255 levels for the
            // conversion to video colours and back.
            for (int shift : {16, 8, 0})
                EXPECT_NEAR(int(shown >> shift & 0xFF), int(colours[i] >> shift & 0xFF), 3)
                    << "colour " << i << std::hex << ": " << colours[i] << " shown as " << shown;
        }
    }
}

TEST(AnimationEncoder, RefusesAPictureOfAnotherSize)
{
    for (AnimationFormat format : {AnimationFormat::Gif, AnimationFormat::Mp4}) {
        MemoryOutput output;
        EncoderResult encoder = makeAnimationEncoder(format, 9, 5, output);
        ASSERT_EQ(messageOf(encoder), "");
        // A good picture comes first, so the refusal below is of a later picture and not of the
        // first.
        EXPECT_EQ(messageOf((*encoder)->addFrame(blank(), 0)), "");
        const std::string error = messageOf((*encoder)->addFrame(PixelBuffer(4, 4), 40));
        EXPECT_NE(error.find("another size"), std::string::npos) << error;
        // The first error stays: finish gives the same message again.
        EXPECT_EQ(messageOf((*encoder)->finish(100)), error) << "the encoder is done";
    }
}

TEST(AnimationEncoder, FormatFollowsTheExtension)
{
    // The extension counts in any mixture of cases. A bare name without a dot and a dot in a
    // directory name do not count, and the format of an unknown path is not compared.
    const struct {
        const char* path;
        bool known;
        AnimationFormat format;
    } cases[] = {
        {"run.gif", true, AnimationFormat::Gif}, {"/a/b/RUN.GIF", true, AnimationFormat::Gif},
        {"run.Mp4", true, AnimationFormat::Mp4}, {"run.png", false, {}},
        {"gif", false, {}},                      {"dir.gif/run", false, {}},
    };
    for (const auto& c : cases) {
        const std::optional<AnimationFormat> f = animationFormatOf(c.path);
        EXPECT_EQ(f.has_value(), c.known) << c.path;
        if (f) {
            EXPECT_EQ(*f, c.format) << c.path;
        }
    }
}

}  // namespace
