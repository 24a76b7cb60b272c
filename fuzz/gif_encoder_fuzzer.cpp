/*
 * Encodes one to four random pictures into memory as a GIF, then has giflib decode the result and
 * compares size and picture count. The pixels and the delays are not compared. The first check
 * that fails aborts the process, so cleanup stands only on the path where everything passed.
 */
#include "fuzz_input.h"
#include "platform/animation_encoder.h"

#include <gif_lib.h>

#include <cstring>
#include <string>

namespace {

struct Reader {
    const std::string* bytes;
    std::size_t at = 0;
};

// giflib's read callback: the Reader handed to DGifOpen comes back as UserData. At the end of the
// bytes it returns fewer than asked, down to 0, which giflib takes as a read error.
int readGif(GifFileType* gif, GifByteType* into, int n)
{
    auto* r = static_cast<Reader*>(gif->UserData);
    const std::size_t count = std::min<std::size_t>(std::size_t(n), r->bytes->size() - r->at);
    std::memcpy(into, r->bytes->data() + r->at, count);
    r->at += count;
    return int(count);
}

}  // namespace

// Pictures of any size and colours at any times: the GIF encoder makes a file that a
// reader (giflib) reads whole, of the pictures' size, with a picture for each change.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const int width = 1 + in.byte() % 48, height = 1 + in.byte() % 48;
    MemoryOutput output;
    EncoderResult encoder = makeAnimationEncoder(AnimationFormat::Gif, width, height, output);
    if (!encoder) fuzzFailure("no GIF encoder: " + encoder.error());
    std::int64_t time = 0;
    int frames = 0;
    for (int n = 1 + in.byte() % 4; n > 0; --n) {
        PixelBuffer picture(width, height);
        const int colours = 1 + in.byte();  // how many different colours the picture has
        std::uint32_t palette[256];
        // Only the first `colours` entries are filled, and the pixels pick their index modulo that
        // number.
        for (int c = 0; c < colours && c < 256; ++c) palette[c] = 0xFF000000u | (in.word() & 0xFFFFFFu);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture.setPixel(x, y, palette[in.byte() % std::min(colours, 256)]);
        if (Status added = (*encoder)->addFrame(picture, time); !added) fuzzFailure("addFrame: " + added.error());
        ++frames;
        // The step may be 0, giving two pictures the same time.
        time += in.byte() * 7;
    }
    if (Status done = (*encoder)->finish(time + 40); !done) fuzzFailure("finish: " + done.error());
    encoder->reset();

    Reader reader{&output.bytes()};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readGif, &error);
    if (!gif) fuzzFailure("giflib cannot open the file: " + std::to_string(error));
    if (DGifSlurp(gif) != GIF_OK) fuzzFailure("giflib cannot read the file: " + std::to_string(gif->Error));
    if (gif->SWidth != width || gif->SHeight != height)
        fuzzFailure("a GIF of " + std::to_string(gif->SWidth) + "x" + std::to_string(gif->SHeight) + " for pictures of " +
                    std::to_string(width) + "x" + std::to_string(height));
    // A range, not an exact count: pictures may repeat or share a time, so fewer images than
    // frames pass.
    if (gif->ImageCount < 1 || gif->ImageCount > frames)
        fuzzFailure(std::to_string(gif->ImageCount) + " pictures in the GIF for " + std::to_string(frames));
    DGifCloseFile(gif, &error);
    return 0;
}
