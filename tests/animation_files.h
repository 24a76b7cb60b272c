/*
 * Turns finished animation files into plain structs and strings that a test can compare. readGif
 * keeps every frame as a full picture, while readVideo counts the pictures and keeps only the
 * first, converted by toRgb; mp4Boxes reads the container's layout without a decoder, and
 * pictureDifference words the result of a comparison. A file that does not open is reported in the
 * error field, so that is looked at before the rest. Each reader opens and frees its own library
 * handles, and no state is shared between calls.
 */
#pragma once

// Reading back the animations the program writes: GIF through giflib, MP4 through
// FFmpeg's libraries, as a viewer would.

#include "platform/pixel_buffer.h"

#include <gif_lib.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <fstream>
#include <iterator>

#include <string>
#include <vector>

namespace animation {

struct GifFrame {
    PixelBuffer picture{1, 1};  // the whole screen after this frame, as a viewer shows it
    PixelRect stored;           // the rectangle the frame stores
    // In hundredths of a second, the unit of the GIF format; 0 for a frame without a graphics
    // control block.
    int delayCs = 0;
};

struct Gif {
    std::string error;  // empty when the file decoded
    int width = 0, height = 0;
    bool loops = false;
    std::vector<GifFrame> frames;
};

// Decodes every frame and composes it over the previous one as a viewer does.
inline Gif readGif(const std::string& path)
{
    Gif g;
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (!gif) {
        g.error = "cannot open " + path;
        return g;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // The text is built before the close, because closing frees gif and its error code with
        // it.
        g.error = std::string("cannot decode: ") + GifErrorString(gif->Error);
        DGifCloseFile(gif, &code);
        return g;
    }
    g.width = gif->SWidth;
    g.height = gif->SHeight;
    // One screen serves all frames: a pixel that a frame leaves transparent or does not cover
    // keeps its earlier colour, opaque black at first.
    PixelBuffer screen(g.width, g.height, 0xFF000000u);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // The loop extension is known by its 11-byte name alone; the repeat count after it is not
        // read.
        for (int e = 0; e < image.ExtensionBlockCount; ++e)
            if (image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE &&
                std::string(reinterpret_cast<const char*>(image.ExtensionBlocks[e].Bytes), 11) == "NETSCAPE2.0")
                g.loops = true;
        GraphicsControlBlock control{};
        // A zeroed block would declare colour 0 transparent, so a frame without a control block
        // needs this value, which no index from 0 to 255 equals.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        // A frame's own colour table takes precedence over the file's common one.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index == control.TransparentColor) continue;
                const GifColorType c = map->Colors[index];
                screen.setPixel(d.Left + x, d.Top + y,
                                0xFF000000u | (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) | c.Blue);
            }
        // Right and bottom are inclusive: a frame 10 wide at column 5 is stored as 5 to 14.
        g.frames.push_back({screen, {d.Left, d.Top, d.Left + d.Width - 1, d.Top + d.Height - 1}, control.DelayTime});
    }
    DGifCloseFile(gif, &code);
    return g;
}

struct Video {
    std::string error;
    std::string codec;
    int width = 0, height = 0;
    long frames = 0;        // decoded pictures
    double seconds = 0;     // the stream's length
    // The colour tags, as ffprobe names them ("bt709", "tv"), and the first picture in
    // RGB as a player following them shows it.
    std::string colorSpace, colorPrimaries, colorTransfer, colorRange;
    // Stays a single pixel when no picture could be decoded.
    PixelBuffer firstPicture{1, 1};
};

// The first picture converted to RGB with the matrix and range its tags say.
inline PixelBuffer toRgb(const AVFrame* frame)
{
    PixelBuffer out(frame->width, frame->height);
    SwsContext* sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                     frame->height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    // Each tag other than BT.709, a missing one included, is read with the BT.601 matrix.
    const int space = frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_SMPTE170M;
    const int* coefficients = sws_getCoefficients(space);
    // The source is full range only when tagged so, the RGB side always. The last three are
    // brightness 0 and contrast and saturation 1.0, in 16.16 fixed point.
    sws_setColorspaceDetails(sws, coefficients, frame->color_range == AVCOL_RANGE_JPEG, coefficients, 1, 0, 1 << 16,
                             1 << 16);
    // The scaler writes whole vectors: rows of a padded stride, and room after them.
    const int stride = (frame->width * 4 + 63) / 64 * 64;
    // For a width of 100 a row has 400 bytes and the stride is 448; the two extra rows are the
    // room at the end.
    std::vector<std::uint8_t> rows(std::size_t(stride) * std::size_t(frame->height + 2));
    std::uint8_t* data[1] = {rows.data()};
    const int strides[1] = {stride};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, data, strides);
    sws_freeContext(sws);
    // Copying row by row drops the padding. The target offset counts pixels and the source offset
    // bytes, so only the length has the factor 4.
    for (int y = 0; y < frame->height; ++y)
        std::memcpy(out.data() + std::size_t(y) * std::size_t(frame->width), rows.data() + std::size_t(y) * std::size_t(stride),
                    std::size_t(frame->width) * 4);
    return out;
}

// The file's top-level boxes in order, e.g. "ftyp moov free mdat".
inline std::string mp4Boxes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string boxes;
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        std::uint64_t size = 0;
        // Sizes are big-endian: 00 00 00 20 gives 32. The cast keeps bytes from 0x80 up from being
        // sign-extended into the sum.
        for (int i = 0; i < 4; ++i) size = size << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
        // A size of 1 says that the real one follows the type as 64 bits.
        if (size == 1 && at + 16 <= bytes.size()) {
            size = 0;
            for (int i = 8; i < 16; ++i) size = size << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
        }
        boxes += (boxes.empty() ? "" : " ") + bytes.substr(at + 4, 4);
        // Size 0 means the box reaches to the end of the file. It has been listed by now, and
        // going on would never advance.
        if (size < 8) break;
        at += size;
    }
    return boxes;
}

inline Video readVideo(const std::string& path)
{
    Video v;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        v.error = "cannot open " + path;
        return v;
    }
    avformat_find_stream_info(format, nullptr);
    const int s = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s < 0) {
        v.error = "no video stream";
        avformat_close_input(&format);
        return v;
    }
    const AVStream* stream = format->streams[s];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, stream->codecpar);
    avcodec_open2(ctx, codec, nullptr);
    v.codec = codec ? codec->name : "";
    v.width = ctx->width;
    v.height = ctx->height;
    // The duration counts units of the time base: 25600 units of 1/12800 s are 2 seconds.
    v.seconds = stream->duration * av_q2d(stream->time_base);
    // FFmpeg returns null for a value it has no name for, and a std::string must not be built from
    // null.
    const auto name = [](const char* n) { return std::string(n ? n : "unknown"); };
    v.colorSpace = name(av_color_space_name(stream->codecpar->color_space));
    v.colorPrimaries = name(av_color_primaries_name(stream->codecpar->color_primaries));
    v.colorTransfer = name(av_color_transfer_name(stream->codecpar->color_trc));
    v.colorRange = name(av_color_range_name(stream->codecpar->color_range));
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto receive = [&] {
        // One packet may yield no picture or several, so the decoder is emptied until it asks for
        // more input or has ended.
        while (avcodec_receive_frame(ctx, frame) == 0)
            if (v.frames++ == 0) v.firstPicture = toRgb(frame);
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == s && avcodec_send_packet(ctx, packet) == 0) receive();
        av_packet_unref(packet);
    }
    // A null packet starts the flush: pictures held back for reordering come out only now and
    // would otherwise be missing from the count.
    avcodec_send_packet(ctx, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    avformat_close_input(&format);
    return v;
}

// "" when equal, else where they first differ.
inline std::string pictureDifference(const PixelBuffer& a, const PixelBuffer& b)
{
    // The sizes must agree before the loops, which use those of a to index both pictures.
    if (a.width() != b.width() || a.height() != b.height())
        return "size " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " vs " +
               std::to_string(b.width()) + "x" + std::to_string(b.height());
    // The count rises only at differing pixels, so first keeps the topmost one, leftmost in its
    // row: "3 pixels differ; first at (4, 0)".
    long wrong = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && wrong++ == 0)
                first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return wrong ? std::to_string(wrong) + " pixels differ;" + first : std::string();
}

}  // namespace animation
