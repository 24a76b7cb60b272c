// The MP4 module (platform/mp4_module.h): the only code that uses FFmpeg's libraries.
#include "platform/mp4_module.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace {

// The program's texts: xgettext finds them by these names, the program translates them.
#define N_(text) text
using Translate = const char* (*)(const char*);
const char* untranslated(const char* english) { return english; }
std::atomic<Translate> translateText{untranslated};
const char* tr(const char* english) { return translateText.load()(english); }

// Times are kept in milliseconds of run time.
constexpr AVRational msTimeBase{1, 1000};

std::string avError(const char* what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string("MP4: ") + tr(what) + ": " + text;
}

const AVCodec* findCodec()
{
    if (const AVCodec* c = avcodec_find_encoder_by_name("libx264")) return c;
    if (const AVCodec* c = avcodec_find_encoder(AV_CODEC_ID_H264)) return c;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

// The file on its output, written as the muxer goes: it seeks back to fill in sizes, and
// at the end reads the file again to move the index (moov) in front of the pictures
// (mdat), so that a player can start before it has the whole file.
struct OutputFile {
    AnimationOutput* output = nullptr;
    std::int64_t position = 0;
    std::string error;  // the output's message of the first failed write

    static int write(void* opaque, std::uint8_t* data, int size)
    {
        auto* f = static_cast<OutputFile*>(opaque);
        const Status written =
            f->output->writeAt(std::uint64_t(f->position), {reinterpret_cast<const char*>(data), std::size_t(size)});
        if (!written) {
            if (f->error.empty()) f->error = written.error();
            return AVERROR(EIO);
        }
        f->position += size;
        return size;
    }

    static int read(void* opaque, std::uint8_t* data, int size)
    {
        auto* f = static_cast<OutputFile*>(opaque);
        const Result<std::size_t> n =
            f->output->readAt(std::uint64_t(f->position), reinterpret_cast<char*>(data), std::size_t(size));
        if (!n) {
            if (f->error.empty()) f->error = n.error();
            return AVERROR(EIO);
        }
        if (*n == 0) return AVERROR_EOF;
        f->position += std::int64_t(*n);
        return int(*n);
    }

    static std::int64_t seek(void* opaque, std::int64_t offset, int whence)
    {
        auto* f = static_cast<OutputFile*>(opaque);
        const auto size = std::int64_t(f->output->size());
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE: return size;
        case SEEK_SET: break;
        case SEEK_CUR: offset += f->position; break;
        case SEEK_END: offset += size; break;
        default: return AVERROR(EINVAL);
        }
        if (offset < 0) return AVERROR(EINVAL);
        f->position = offset;
        return offset;
    }
};

constexpr int ioBufferSize = 1 << 16;

AVIOContext* openIo(OutputFile& file, bool writing)
{
    auto* buffer = static_cast<unsigned char*>(av_malloc(ioBufferSize));
    if (!buffer) return nullptr;
    AVIOContext* io = avio_alloc_context(buffer, ioBufferSize, writing ? 1 : 0, &file,
                                         writing ? nullptr : OutputFile::read, writing ? OutputFile::write : nullptr,
                                         OutputFile::seek);
    if (!io) av_free(buffer);
    return io;
}

void closeIo(AVIOContext*& io)
{
    if (!io) return;
    av_freep(&io->buffer);
    avio_context_free(&io);
}

// The colours as players are to show them: BT.709 for pictures of HD size, in full range
// (in the limited range a browser's software decoding cuts BT.709's blue coefficient and
// shows blue 10 levels off), and BT.601 (as NTSC's SMPTE 170M) in limited range for
// smaller ones, as SD video has it; the conversion from the pictures' RGB uses the same
// matrix and range.
struct ColourTags {
    AVColorSpace space;
    AVColorPrimaries primaries;
    AVColorTransferCharacteristic transfer;
    int swsCoefficients;
    AVColorRange range;
};

ColourTags colourTagsFor(int width, int height)
{
    if (width >= 1280 || height >= 720)
        return {AVCOL_SPC_BT709, AVCOL_PRI_BT709, AVCOL_TRC_BT709, SWS_CS_ITU709, AVCOL_RANGE_JPEG};
    return {AVCOL_SPC_SMPTE170M, AVCOL_PRI_SMPTE170M, AVCOL_TRC_SMPTE170M, SWS_CS_SMPTE170M, AVCOL_RANGE_MPEG};
}

class Mp4Encoder final : public AnimationEncoder {
public:
    ~Mp4Encoder() override
    {
        // An unfinished file is dropped: freeing the context ends the muxer without a trailer.
        av_packet_free(&pending_);
        av_packet_free(&packet_);
        av_frame_free(&frame_);
        sws_freeContext(scaler_);
        avcodec_free_context(&codec_);
        if (format_) {
            closeIo(format_->pb);
            avformat_free_context(format_);
        }
    }

    Status open(int width, int height, AnimationOutput& output)
    {
        file_.output = &output;
        reading_.output = &output;
        width_ = width;
        height_ = height;
        // The libraries' progress reports are no business of the user's; errors come back as codes.
        av_log_set_level(AV_LOG_ERROR);
        const AVCodec* codec = findCodec();
        if (!codec) return Failure{tr("MP4: this system's libavcodec has no H.264 or MPEG-4 encoder")};
        int rc = avformat_alloc_output_context2(&format_, nullptr, "mp4", nullptr);
        if (rc < 0 || !format_) return fail(avError(N_("cannot set up the MP4 container"), rc));
        stream_ = avformat_new_stream(format_, nullptr);
        codec_ = avcodec_alloc_context3(codec);
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        pending_ = av_packet_alloc();
        if (!stream_ || !codec_ || !frame_ || !packet_ || !pending_) return fail(tr("MP4: out of memory"));

        codec_->width = (width + 1) & ~1;
        codec_->height = (height + 1) & ~1;
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        const ColourTags tags = colourTagsFor(codec_->width, codec_->height);
        codec_->colorspace = tags.space;
        codec_->color_primaries = tags.primaries;
        codec_->color_trc = tags.transfer;
        codec_->color_range = tags.range;
        codec_->time_base = msTimeBase;
        codec_->framerate = {25, 1};
        codec_->gop_size = 250;
        codec_->max_b_frames = 0;  // packets in picture order, so each one's duration is known
        codec_->thread_count = 1;  // one core for the encoder, beside the run
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        if (std::strcmp(codec->name, "libx264") == 0) {
            av_dict_set(&options, "preset", "veryfast", 0);
            av_dict_set(&options, "tune", "animation", 0);
            // Fine enough that the windows' flat colours keep within 3 levels next to lines
            // and text; some 40 % larger than at 20.
            av_dict_set(&options, "crf", "12", 0);
            // Above HD the encoder looks no pictures ahead and keeps one reference, so that
            // its memory stays near 100 MB on a 3840 x 2160 screen.
            if (long(codec_->width) * codec_->height > 1920L * 1080)
                av_dict_set(&options, "x264-params", "rc-lookahead=0:sync-lookahead=0:mbtree=0:ref=1", 0);
        } else {
            codec_->bit_rate = 2'000'000;
        }
        rc = avcodec_open2(codec_, codec, &options);
        av_dict_free(&options);
        if (rc < 0) return fail(avError(N_("cannot open the video encoder"), rc));
        rc = avcodec_parameters_from_context(stream_->codecpar, codec_);
        if (rc < 0) return fail(avError(N_("cannot set up the video stream"), rc));
        stream_->time_base = msTimeBase;

        format_->pb = openIo(file_, true);
        if (!format_->pb) return fail(tr("MP4: out of memory"));
        format_->flags |= AVFMT_FLAG_CUSTOM_IO;
        // The index moves to the front at the end: the muxer opens the file again to read it.
        format_->opaque = this;
        format_->io_open = openForReading;
        format_->io_close2 = closeReading;
        AVDictionary* muxing = nullptr;
        av_dict_set(&muxing, "movflags", "+faststart", 0);
        rc = avformat_write_header(format_, &muxing);
        av_dict_free(&muxing);
        if (rc < 0) return fail(avError(N_("cannot write the MP4 header"), rc));
        headerWritten_ = true;

        frame_->format = codec_->pix_fmt;
        frame_->width = codec_->width;
        frame_->height = codec_->height;
        rc = av_frame_get_buffer(frame_, 0);
        if (rc < 0) return fail(avError(N_("cannot make a video frame"), rc));
        scaler_ = sws_getContext(codec_->width, codec_->height, AV_PIX_FMT_BGRA, codec_->width, codec_->height,
                                 AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
        if (!scaler_) return fail(tr("MP4: cannot set up the colour conversion"));
        // From full-range RGB to the tagged matrix and limited range.
        const int* coefficients = sws_getCoefficients(tags.swsCoefficients);
        sws_setColorspaceDetails(scaler_, coefficients, 1, coefficients, tags.range == AVCOL_RANGE_JPEG, 0, 1 << 16,
                                 1 << 16);
        padded_.resize(std::size_t(codec_->width) * bandRows);
        return {};
    }

    Status addFrame(const PixelBuffer& picture, std::int64_t timeMs) override
    {
        if (!error_.empty()) return fail(error_);
        if (picture.width() != width_ || picture.height() != height_)
            return fail(tr("MP4: a picture of another size"));
        if (frames_ > 0 && timeMs <= lastTime_) timeMs = lastTime_ + 1;  // each frame its own moment
        int rc = av_frame_make_writable(frame_);
        if (rc < 0) return fail(avError(N_("cannot reuse the video frame"), rc));
        // Band by band, each padded to the even size: no second picture in memory.
        const std::uint8_t* source[1] = {reinterpret_cast<const std::uint8_t*>(padded_.data())};
        const int stride[1] = {codec_->width * 4};
        for (int top = 0; top < codec_->height; top += bandRows) {
            const int rows = std::min(bandRows, codec_->height - top);
            pad(picture, top, rows);
            sws_scale(scaler_, source, stride, top, rows, frame_->data, frame_->linesize);
        }
        frame_->pts = timeMs;
        lastTime_ = timeMs;
        ++frames_;
        rc = avcodec_send_frame(codec_, frame_);
        if (rc < 0) return fail(avError(N_("cannot encode a picture"), rc));
        return drain();
    }

    static int openForReading(AVFormatContext* s, AVIOContext** pb, const char*, int flags, AVDictionary**)
    {
        auto* self = static_cast<Mp4Encoder*>(s->opaque);
        if ((flags & AVIO_FLAG_WRITE) || self->readingOpen_) return AVERROR(EINVAL);
        self->reading_.position = 0;
        *pb = openIo(self->reading_, false);
        if (!*pb) return AVERROR(ENOMEM);
        self->readingOpen_ = true;
        return 0;
    }

    static int closeReading(AVFormatContext* s, AVIOContext* pb)
    {
        auto* self = static_cast<Mp4Encoder*>(s->opaque);
        closeIo(pb);
        self->readingOpen_ = false;
        return 0;
    }

    Status finish(std::int64_t endMs) override
    {
        if (!error_.empty()) return fail(error_);
        if (frames_ == 0) return fail(tr("MP4: no pictures"));
        endTime_ = std::max(endMs, lastTime_ + 1);
        int rc = avcodec_send_frame(codec_, nullptr);
        if (rc < 0) return fail(avError(N_("cannot finish the video"), rc));
        if (!drain()) return Failure{error_};
        if (hasPending_) {
            pending_->duration = endTime_ - pending_->pts;
            if (!writePending()) return Failure{error_};
        }
        rc = av_write_trailer(format_);
        finished_ = true;
        if (rc >= 0) avio_flush(format_->pb);
        if (!file_.error.empty() || !reading_.error.empty())
            return fail(!file_.error.empty() ? file_.error : reading_.error);
        if (rc < 0 || format_->pb->error < 0)
            return fail(avError(N_("cannot complete the MP4 file"), rc < 0 ? rc : format_->pb->error));
        return {};
    }

private:
    // Every later step fails with the same message.
    Failure fail(const std::string& why)
    {
        error_ = why;
        return Failure{why};
    }

    // Rows top..top+rows-1 of the picture into the band, the last row and column repeated
    // where the even size reaches past the picture.
    void pad(const PixelBuffer& picture, int top, int rows)
    {
        const int w = codec_->width;
        for (int i = 0; i < rows; ++i) {
            const int y = top + i;
            const std::uint32_t* row = picture.data() + std::size_t(std::min(y, height_ - 1)) * std::size_t(width_);
            std::uint32_t* out = padded_.data() + std::size_t(i) * std::size_t(w);
            std::memcpy(out, row, std::size_t(width_) * 4);
            if (w > width_) out[w - 1] = row[width_ - 1];
        }
    }

    // A packet is written once the next one tells how long its picture shows.
    Status drain()
    {
        for (;;) {
            const int rc = avcodec_receive_packet(codec_, packet_);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return {};
            if (rc < 0) return fail(avError(N_("cannot encode a picture"), rc));
            if (hasPending_) {
                pending_->duration = packet_->pts - pending_->pts;
                if (Status written = writePending(); !written) return written;
            }
            av_packet_move_ref(pending_, packet_);
            hasPending_ = true;
        }
    }

    Status writePending()
    {
        pending_->stream_index = stream_->index;
        av_packet_rescale_ts(pending_, msTimeBase, stream_->time_base);
        const int rc = av_write_frame(format_, pending_);
        av_packet_unref(pending_);
        hasPending_ = false;
        if (!file_.error.empty()) return fail(file_.error);
        if (rc < 0) return fail(avError(N_("cannot write a picture"), rc));
        return {};
    }

    int width_ = 0;
    int height_ = 0;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVPacket* pending_ = nullptr;
    SwsContext* scaler_ = nullptr;
    OutputFile file_;
    OutputFile reading_;
    bool readingOpen_ = false;
    static constexpr int bandRows = 16;  // even, for the half-height chroma
    std::vector<std::uint32_t> padded_;
    bool headerWritten_ = false;
    bool finished_ = false;
    bool hasPending_ = false;
    long frames_ = 0;
    std::int64_t lastTime_ = 0;
    std::int64_t endTime_ = 0;
    std::string error_;
};


EncoderResult makeEncoder(int width, int height, AnimationOutput& output, const char* (*translate)(const char*))
{
    translateText = translate;
    auto encoder = std::make_unique<Mp4Encoder>();
    if (Status opened = encoder->open(std::max(width, 1), std::max(height, 1), output); !opened)
        return Failure{opened.error()};
    return std::unique_ptr<AnimationEncoder>(std::move(encoder));
}

std::string encoderName()
{
    const AVCodec* codec = findCodec();
    return codec ? codec->name : std::string();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const Mp4Module* entropySimulationMp4Module()
{
    static constexpr Mp4Module module{mp4ModuleVersion, makeEncoder, encoderName};
    return &module;
}
