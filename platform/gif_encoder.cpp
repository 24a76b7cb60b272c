// Animated GIF through giflib, written to its output as the frames come.
//
// Colours: every colour of the pictures is kept exactly, up to 255 of them. The file's
// colour table has 32 entries: the 16-colour table at its indices, the transparent entry
// at 16, and room for 15 more colours, which take their places as they first appear (the
// table at the file's start is written again then; no frame before uses them). A frame
// with colours beyond those 31 carries a table of its own with every colour seen so far,
// 256 entries. Only past 255 colours does a new colour become the nearest one known.
//
// Frames: after the first picture each frame stores only the rectangle that changed since
// the previous one, with the pixels that stayed the same made transparent, which LZW packs
// into almost nothing. A picture equal to the previous one lengthens that frame's delay
// instead of adding a frame. Delays are whole centiseconds on a clock of their own that
// rounds the pictures' times, so that they add up to the end time; a frame is shown for at
// least 2 centiseconds (players stretch shorter ones to 10), the next ones a little less
// until the clock has caught up.
#include "platform/gif_encoder.h"

#include "platform/cp_color.h"
#include "platform/translation.h"

#include <gif_lib.h>

#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

constexpr int tableColours = 16;
constexpr int transparentIndex = tableColours;
constexpr int globalSize = 32;   // a power of two, the LZW codes of 6 bits at first
constexpr int largestSize = 256;  // every colour a frame's own table can hold
// Where the file's colour table starts: after "GIF89a" and the screen descriptor.
constexpr std::uint64_t globalTableOffset = 6 + 7;
constexpr int shortestDelayCs = 2;

// Centiseconds, rounded.
std::int64_t centiseconds(std::int64_t ms) { return (ms + 5) / 10; }

struct Writer {
    AnimationOutput* output;
    std::uint64_t position = 0;
    std::string error;
};

int writeToOutput(GifFileType* gif, const GifByteType* data, int length)
{
    auto* w = static_cast<Writer*>(gif->UserData);
    const Status written =
        w->output->writeAt(w->position, {reinterpret_cast<const char*>(data), std::size_t(length)});
    if (!written) {
        if (w->error.empty()) w->error = written.error();
        return 0;
    }
    w->position += std::uint64_t(length);
    return length;
}

std::string gifError(int code)
{
    const char* text = GifErrorString(code);
    return std::string("GIF: ") + (text ? text : tr("unknown error"));
}

class GifEncoder final : public AnimationEncoder {
public:
    GifEncoder(int width, int height, AnimationOutput& output)
        : writer_{&output, 0, {}}, previous_(width, height), width_(width), height_(height)
    {
        for (int i = 0; i < tableColours; ++i) {
            const CPColor c = CPColor::toRGB(i);
            palette_[std::size_t(i)] = {c.red(), c.green(), c.blue()};
            index_[c.argb()] = std::uint8_t(i);
        }
        colours_ = tableColours + 1;  // and the transparent entry
    }

    ~GifEncoder() override
    {
        if (gif_) EGifCloseFile(gif_, nullptr);
    }

    Status addFrame(const PixelBuffer& picture, std::int64_t timeMs) override
    {
        if (failed_) return fail();
        if (picture.width() != width_ || picture.height() != height_) {
            error_ = tr("GIF: a picture of another size");
            return fail();
        }
        if (!gif_ && !open()) return fail();

        const PixelRect changed = frames_ == 0 ? picture.bounds() : changedRect(picture);
        if (changed.isEmpty()) return {};  // the pending frame shows longer
        if (hasPending_ && !writePending(timeMs)) return fail();
        if (!makePending(picture, changed)) return fail();
        std::memcpy(previous_.data(), picture.data(), std::size_t(width_) * std::size_t(height_) * 4);
        ++frames_;
        return {};
    }

    Status finish(std::int64_t endMs) override
    {
        if (failed_ || !gif_) {
            if (!failed_) error_ = tr("GIF: no pictures");
            return fail();
        }
        if (hasPending_ && !writePending(endMs)) return fail();
        int code = 0;
        const int result = EGifCloseFile(gif_, &code);
        gif_ = nullptr;
        if (result != GIF_OK) {
            error_ = writer_.error.empty() ? gifError(code) : writer_.error;
            return fail();
        }
        return {};
    }

private:
    Failure fail()
    {
        failed_ = true;
        return Failure{error_};
    }

    bool check(int result)
    {
        if (result == GIF_OK) return true;
        // A failed write says why in the output's words, e.g. a full disk.
        error_ = writer_.error.empty() ? gifError(gif_ ? gif_->Error : 0) : writer_.error;
        return false;
    }

    bool open()
    {
        int code = 0;
        gif_ = EGifOpen(&writer_, writeToOutput, &code);
        if (!gif_) {
            error_ = gifError(code);
            return false;
        }
        ColorMapObject* map = GifMakeMapObject(globalSize, palette_.data());
        if (!map) {
            error_ = tr("GIF: out of memory");
            return false;
        }
        EGifSetGifVersion(gif_, true);
        const bool ok = check(EGifPutScreenDesc(gif_, width_, height_, 8, 0, map));
        GifFreeMapObject(map);
        if (!ok) return false;
        // Loop for ever, as slides and web pages expect of an animation.
        static const GifByteType netscape[] = "NETSCAPE2.0";
        static const GifByteType loop[3] = {1, 0, 0};
        return check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE)) &&
               check(EGifPutExtensionBlock(gif_, 11, netscape)) && check(EGifPutExtensionBlock(gif_, 3, loop)) &&
               check(EGifPutExtensionTrailer(gif_));
    }

    PixelRect changedRect(const PixelBuffer& picture) const
    {
        PixelRect r;
        for (int y = 0; y < height_; ++y) {
            const std::uint32_t* now = picture.data() + std::size_t(y) * std::size_t(width_);
            const std::uint32_t* before = previous_.data() + std::size_t(y) * std::size_t(width_);
            if (std::memcmp(now, before, std::size_t(width_) * 4) == 0) continue;
            int left = 0;
            while (now[left] == before[left]) ++left;
            int right = width_ - 1;
            while (now[right] == before[right]) --right;
            r = r.united({left, y, right, y});
        }
        return r;
    }

    // The colour's index; a new colour takes the next free entry.
    std::optional<std::uint8_t> indexOf(std::uint32_t argb)
    {
        const auto found = index_.find(argb);
        if (found != index_.end()) return found->second;
        const GifColorType rgb{GifByteType(argb >> 16), GifByteType(argb >> 8), GifByteType(argb)};
        if (colours_ < largestSize) {
            const auto i = std::uint8_t(colours_++);
            palette_[i] = rgb;
            index_[argb] = i;
            // Room in the file's own table: it is written again with the colour.
            if (i < globalSize && !writer_.output->writeAt(globalTableOffset + 3u * i,
                                                          {reinterpret_cast<const char*>(&palette_[i]), 3})) {
                error_ = cannotWriteTable();
                return std::nullopt;
            }
            return i;
        }
        // Every entry taken: the nearest colour, remembered.
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < largestSize; ++i) {
            if (i == transparentIndex) continue;
            const long dr = long(rgb.Red) - palette_[std::size_t(i)].Red;
            const long dg = long(rgb.Green) - palette_[std::size_t(i)].Green;
            const long db = long(rgb.Blue) - palette_[std::size_t(i)].Blue;
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        index_[argb] = std::uint8_t(best);
        return std::uint8_t(best);
    }

    std::string cannotWriteTable() const
    {
        // The output's own message from a write that failed before, or a general one.
        return writer_.error.empty() ? tr("GIF: cannot write the colour table") : writer_.error;
    }

    bool makePending(const PixelBuffer& picture, const PixelRect& r)
    {
        const bool first = frames_ == 0;
        pendingRect_ = r;
        pendingTransparent_ = !first;
        pendingWide_ = false;
        pending_.resize(std::size_t(r.width()) * std::size_t(r.height()));
        std::size_t n = 0;
        std::uint32_t lastColour = 0;
        std::uint8_t lastIndex = 0;
        bool haveLast = false;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) {
                const std::uint32_t p = picture.pixel(x, y);
                if (!first && p == previous_.pixel(x, y)) {
                    pending_[n++] = std::uint8_t(transparentIndex);
                    continue;
                }
                if (!haveLast || p != lastColour) {
                    const std::optional<std::uint8_t> i = indexOf(p);
                    if (!i) return false;
                    lastColour = p;
                    lastIndex = *i;
                    haveLast = true;
                }
                pendingWide_ = pendingWide_ || lastIndex >= globalSize;
                pending_[n++] = lastIndex;
            }
        hasPending_ = true;
        return true;
    }

    bool writePending(std::int64_t untilMs)
    {
        // The frame's delay on the centisecond clock, at least the shortest players keep.
        const std::int64_t start = shownCs_;
        const std::int64_t delay = std::max<std::int64_t>(shortestDelayCs, centiseconds(untilMs) - start);
        shownCs_ = start + delay;
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = int(std::min<std::int64_t>(delay, 65535));
        control.TransparentColor = pendingTransparent_ ? transparentIndex : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        if (!check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension))) return false;
        ColorMapObject* local = nullptr;
        if (pendingWide_) {
            local = GifMakeMapObject(largestSize, palette_.data());
            if (!local) {
                error_ = tr("GIF: out of memory");
                return false;
            }
        }
        // giflib 5.2 forgets, rather than frees, the previous frame's own colour table when
        // a frame comes without one: it is freed here.
        if (!local && gif_->Image.ColorMap) {
            GifFreeMapObject(gif_->Image.ColorMap);
            gif_->Image.ColorMap = nullptr;
        }
        const PixelRect& r = pendingRect_;
        const bool described = check(EGifPutImageDesc(gif_, r.left, r.top, r.width(), r.height(), false, local));
        if (local) GifFreeMapObject(local);
        if (!described) return false;
        for (int row = 0; row < r.height(); ++row)
            if (!check(EGifPutLine(gif_, pending_.data() + std::size_t(row) * std::size_t(r.width()), r.width())))
                return false;
        hasPending_ = false;
        return true;
    }

    GifFileType* gif_ = nullptr;
    Writer writer_;
    std::string error_;
    bool failed_ = false;
    PixelBuffer previous_;
    int width_;
    int height_;
    long frames_ = 0;
    std::array<GifColorType, largestSize> palette_{};
    int colours_ = 0;  // entries taken, the transparent one included
    std::unordered_map<std::uint32_t, std::uint8_t> index_;

    bool hasPending_ = false;
    bool pendingTransparent_ = false;
    bool pendingWide_ = false;  // uses colours beyond the file's table
    PixelRect pendingRect_;
    std::int64_t shownCs_ = 0;  // where the pending frame starts on the centisecond clock
    std::vector<GifByteType> pending_;
};

}  // namespace

std::unique_ptr<AnimationEncoder> makeGifEncoder(int width, int height, AnimationOutput& output)
{
    return std::make_unique<GifEncoder>(std::max(width, 1), std::max(height, 1), output);
}
