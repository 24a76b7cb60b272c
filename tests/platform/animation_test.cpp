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
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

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
    p.fill({4, 3, 7, 3}, colour(2));
    s.push_back({p, 123});
    p.setPixel(2, 1, colour(15));
    s.push_back({p, 160});
    return s;
}

std::string encode(AnimationFormat format, const std::vector<Timed>& pictures, std::int64_t endMs)
{
    EncoderResult encoder = makeAnimationEncoder(format, 9, 5);
    EXPECT_EQ(messageOf(encoder), "");
    if (!encoder) return {};
    for (const Timed& p : pictures) EXPECT_EQ(messageOf((*encoder)->addFrame(p.picture, p.ms)), "");
    Result<std::string> file = (*encoder)->finish(endMs);
    EXPECT_EQ(messageOf(file), "");
    return file ? *file : std::string();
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
        std::size_t picture;
        PixelRect stored;
        int delayCs;
    } expected[] = {
        {0, {0, 0, 8, 4}, 4},
        {1, {2, 1, 2, 1}, 8},
        {3, {4, 3, 7, 3}, 4},  // 40..120 ms rounds to 4..12 cs
        {4, {2, 1, 2, 1}, 200},
    };
    ASSERT_EQ(gif.frames.size(), std::size(expected));
    for (std::size_t i = 0; i < gif.frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictureDifference(gif.frames[i].picture, pictures[expected[i].picture].picture), "");
        EXPECT_EQ(gif.frames[i].stored, expected[i].stored);
        EXPECT_EQ(gif.frames[i].delayCs, expected[i].delayCs);
    }
}

TEST(GifAnimation, AColourOutsideTheTableBecomesTheNearestOne)
{
    QTemporaryDir dir;
    PixelBuffer p = blank();
    p.setPixel(0, 0, 0xFF0000F0u);  // nearly light blue
    const auto gif = animation::readGif(writeFile(dir, "a.gif", encode(AnimationFormat::Gif, {{p, 0}}, 100)));
    ASSERT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(gif.frames[0].picture.pixel(0, 0), colour(9));
}

TEST(GifAnimation, TheEncoderThreadMakesTheSameFile)
{
    const auto pictures = sequence();
    EncoderThread thread(std::move(*makeAnimationEncoder(AnimationFormat::Gif, 9, 5)));
    for (const Timed& p : pictures) thread.post(p.picture, p.ms);
    const Result<std::string> file = thread.finish(2160);
    ASSERT_EQ(messageOf(file), "");
    EXPECT_EQ(*file, encode(AnimationFormat::Gif, pictures, 2160));
}

TEST(Mp4Animation, DecodesWithEveryPictureAtAnEvenSizeAndLastsToTheEnd)
{
    QTemporaryDir dir;
    const auto video = animation::readVideo(writeFile(dir, "a.mp4", encode(AnimationFormat::Mp4, sequence(), 2160)));
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.codec, mp4EncoderName() == "mpeg4" ? "mpeg4" : "h264");
    EXPECT_EQ(video.width, 10);
    EXPECT_EQ(video.height, 6);
    EXPECT_EQ(video.frames, 5);
    EXPECT_NEAR(video.seconds, 2.16, 0.01);
}

TEST(AnimationEncoder, RefusesAPictureOfAnotherSize)
{
    for (AnimationFormat format : {AnimationFormat::Gif, AnimationFormat::Mp4}) {
        EncoderResult encoder = makeAnimationEncoder(format, 9, 5);
        ASSERT_EQ(messageOf(encoder), "");
        EXPECT_EQ(messageOf((*encoder)->addFrame(blank(), 0)), "");
        const std::string error = messageOf((*encoder)->addFrame(PixelBuffer(4, 4), 40));
        EXPECT_NE(error.find("another size"), std::string::npos) << error;
        EXPECT_EQ(messageOf((*encoder)->finish(100)), error) << "the encoder is done";
    }
}

TEST(AnimationEncoder, FormatFollowsTheExtension)
{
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
