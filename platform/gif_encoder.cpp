// Animated GIF through giflib. The pictures use the 16-colour table only, so the file's
// one colour table holds those 16 and a transparent entry. After the first picture each
// frame stores only the rectangle that changed since the previous one, with the pixels
// that stayed the same made transparent, which LZW packs into almost nothing. A picture
// equal to the previous one lengthens that frame's delay instead of adding a frame.
#include "platform/gif_encoder.h"

#include "platform/cp_color.h"
#include "platform/translation.h"

#include <gif_lib.h>

#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

constexpr int colourCount = 16;
constexpr int transparentIndex = colourCount;
constexpr int tableSize = 32;  // a power of two with room for the transparent entry

int writeToString(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), std::size_t(length));
    return length;
}

std::string gifError(int code)
{
    const char* text = GifErrorString(code);
    return std::string("GIF: ") + (text ? text : tr("unknown error"));
}

// Centiseconds, rounded, so that the rounding never adds up over a long run.
int centiseconds(std::int64_t ms) { return int((ms + 5) / 10); }

class GifEncoder final : public AnimationEncoder {
public:
    GifEncoder(int width, int height) : previous_(width, height), width_(width), height_(height)
    {
        for (int i = 0; i < colourCount; ++i) index_[CPColor::toRGB(i).argb()] = std::uint8_t(i);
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
        makePending(picture, changed, timeMs);
        std::memcpy(previous_.data(), picture.data(), std::size_t(width_) * std::size_t(height_) * 4);
        ++frames_;
        return {};
    }

    Result<std::string> finish(std::int64_t endMs) override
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
            error_ = gifError(code);
            return fail();
        }
        return std::move(out_);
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
        error_ = gifError(gif_ ? gif_->Error : 0);
        return false;
    }

    bool open()
    {
        int code = 0;
        gif_ = EGifOpen(&out_, writeToString, &code);
        if (!gif_) {
            error_ = gifError(code);
            return false;
        }
        std::array<GifColorType, tableSize> colours{};
        for (int i = 0; i < colourCount; ++i) {
            const CPColor c = CPColor::toRGB(i);
            colours[std::size_t(i)] = {c.red(), c.green(), c.blue()};
        }
        ColorMapObject* map = GifMakeMapObject(tableSize, colours.data());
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

    std::uint8_t indexOf(std::uint32_t argb)
    {
        const auto found = index_.find(argb);
        if (found != index_.end()) return found->second;
        // A colour outside the table: the nearest one, remembered.
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < colourCount; ++i) {
            const CPColor c = CPColor::toRGB(i);
            const long dr = long((argb >> 16) & 0xFF) - c.red();
            const long dg = long((argb >> 8) & 0xFF) - c.green();
            const long db = long(argb & 0xFF) - c.blue();
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        index_[argb] = std::uint8_t(best);
        return std::uint8_t(best);
    }

    void makePending(const PixelBuffer& picture, const PixelRect& r, std::int64_t timeMs)
    {
        const bool first = frames_ == 0;
        pendingRect_ = r;
        pendingStart_ = timeMs;
        pendingTransparent_ = !first;
        pending_.resize(std::size_t(r.width()) * std::size_t(r.height()));
        std::size_t n = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) {
                const std::uint32_t p = picture.pixel(x, y);
                pending_[n++] = (!first && p == previous_.pixel(x, y)) ? std::uint8_t(transparentIndex) : indexOf(p);
            }
        hasPending_ = true;
    }

    bool writePending(std::int64_t untilMs)
    {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = std::max(0, centiseconds(untilMs) - centiseconds(pendingStart_));
        control.TransparentColor = pendingTransparent_ ? transparentIndex : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        if (!check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension))) return false;
        const PixelRect& r = pendingRect_;
        if (!check(EGifPutImageDesc(gif_, r.left, r.top, r.width(), r.height(), false, nullptr))) return false;
        for (int row = 0; row < r.height(); ++row)
            if (!check(EGifPutLine(gif_, pending_.data() + std::size_t(row) * std::size_t(r.width()), r.width())))
                return false;
        hasPending_ = false;
        return true;
    }

    GifFileType* gif_ = nullptr;
    std::string out_;
    std::string error_;
    bool failed_ = false;
    PixelBuffer previous_;
    int width_;
    int height_;
    long frames_ = 0;
    std::unordered_map<std::uint32_t, std::uint8_t> index_;

    bool hasPending_ = false;
    bool pendingTransparent_ = false;
    PixelRect pendingRect_;
    std::int64_t pendingStart_ = 0;
    std::vector<GifByteType> pending_;
};

}  // namespace

std::unique_ptr<AnimationEncoder> makeGifEncoder(int width, int height)
{
    return std::make_unique<GifEncoder>(std::max(width, 1), std::max(height, 1));
}
