#include "platform/palette_png.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace palette_png {

namespace {

constexpr std::size_t dictionarySize = 32 * 1024;  // deflate's window
constexpr std::size_t chunkSize = 8192;            // the toolkit's image data chunks
constexpr std::size_t maxColours = 256;

void appendBigEndian(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xFF));
}

void appendChunk(std::string& out, const char* type, std::string_view data)
{
    appendBigEndian(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc = crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(out.data() + start), out.size() - start);
    appendBigEndian(out, std::uint32_t(crc));
}

}  // namespace

PieceStream::PieceStream(std::string_view data, std::size_t piece)
    : data_(data), piece_(std::max<std::size_t>(piece, 1)),
      pieces_(std::max<std::size_t>(1, (data.size() + piece_ - 1) / piece_))
{
}

void PieceStream::deflate(int i)
{
    Piece& p = pieces_[std::size_t(i)];
    const std::size_t begin = std::min(data_.size(), std::size_t(i) * piece_);
    const std::size_t end = std::min(data_.size(), begin + piece_);
    const bool last = std::size_t(i) + 1 == pieces_.size();
    const auto* bytes = reinterpret_cast<const Bytef*>(data_.data());
    p.adler = adler32_z(adler32_z(0, nullptr, 0), bytes + begin, end - begin);

    z_stream z{};
    if (deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    bool ok = true;
    if (begin > 0) {
        const std::size_t from = begin - std::min(begin, dictionarySize);
        ok = deflateSetDictionary(&z, bytes + from, uInt(begin - from)) == Z_OK;
    }
    z.next_in = const_cast<Bytef*>(bytes + begin);
    z.avail_in = uInt(end - begin);
    // A piece before the last ends on a byte boundary with an empty stored block, so that
    // the next piece's blocks follow it in the same stream.
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    // The pictures compress to a small part of their data: the output grows as it needs.
    std::size_t room = std::max<std::size_t>(4096, (end - begin) / 16);
    while (ok) {
        const std::size_t had = p.bytes.size();
        p.bytes.resize(had + room);
        z.next_out = reinterpret_cast<Bytef*>(p.bytes.data() + had);
        z.avail_out = uInt(room);
        const int result = ::deflate(&z, flush);
        p.bytes.resize(p.bytes.size() - z.avail_out);
        if (result == Z_STREAM_END || (result == Z_OK && !last && z.avail_in == 0 && z.avail_out > 0)) break;
        ok = result == Z_OK || result == Z_BUF_ERROR;
        room *= 2;
    }
    deflateEnd(&z);
    p.ok = ok;
}

std::string PieceStream::stream() const
{
    // The zlib header (a 32 KB window, the default level), the pieces, and the Adler-32
    // of all the data.
    std::string out("\x78\x9c", 2);
    uLong adler = adler32_z(0, nullptr, 0);
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        if (!p.ok) return {};
        out += p.bytes;
        const std::size_t begin = std::min(data_.size(), i * piece_);
        adler = adler32_combine(adler, p.adler, z_off_t(std::min(data_.size(), begin + piece_) - begin));
    }
    appendBigEndian(out, std::uint32_t(adler));
    return out;
}

PicturePng::PicturePng(const PixelBuffer& pixels, int bands)
    : pixels_(pixels), rows_(new unsigned char[imageDataSize(pixels)])
{
    const int height = pixels.height();
    const int count = std::clamp(bands, 1, std::max(1, height));
    bands_.resize(std::size_t(count));
    for (int b = 0; b < count; ++b) {
        bands_[std::size_t(b)].top = int(std::int64_t(height) * b / count);
        bands_[std::size_t(b)].bottom = int(std::int64_t(height) * (b + 1) / count);
    }
}

std::size_t PicturePng::imageDataSize(const PixelBuffer& pixels)
{
    return (std::size_t(pixels.width()) + 1) * std::size_t(pixels.height());
}

void PicturePng::indexBand(int b)
{
    Band& band = bands_[std::size_t(b)];
    const std::size_t width = std::size_t(pixels_.width());
    std::uint32_t last = 0;
    std::size_t lastIndex = maxColours;  // none yet
    for (int y = band.top; y < band.bottom; ++y) {
        const std::uint32_t* in = pixels_.data() + std::size_t(y) * width;
        unsigned char* out = row(y);
        *out++ = 0;  // no filter
        // Most rows of a large picture are the row above again: its indexes, as they are.
        if (y > band.top && std::memcmp(in, in - width, width * sizeof *in) == 0) {
            std::memcpy(out, out - width - 1, width);
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) {
            if (lastIndex == maxColours || in[x] != last) {
                last = in[x];
                lastIndex = std::size_t(std::find(band.colours.begin(), band.colours.end(), last) - band.colours.begin());
                if (lastIndex == band.colours.size()) {
                    if (band.colours.size() == maxColours) {
                        band.fits = false;
                        return;
                    }
                    band.colours.push_back(last);
                }
            }
            out[x] = static_cast<unsigned char>(lastIndex);
        }
    }
}

bool PicturePng::joinBands()
{
    colours_.clear();
    for (Band& band : bands_) {
        if (!band.fits) return false;
        for (std::size_t i = 0; i < band.colours.size(); ++i) {
            const std::uint32_t c = band.colours[i];
            std::size_t index = std::size_t(std::find(colours_.begin(), colours_.end(), c) - colours_.begin());
            if (index == colours_.size()) {
                if (colours_.size() == maxColours || (c >> 24) != 0xFF) return false;
                colours_.push_back(c);
            }
            band.map[i] = static_cast<unsigned char>(index);
            band.moved = band.moved || index != i;
        }
    }
    const std::string_view data(reinterpret_cast<const char*>(rows_.get()), imageDataSize(pixels_));
    stream_.emplace(data, pieceSize);
    return true;
}

void PicturePng::mapBand(int b)
{
    const Band& band = bands_[std::size_t(b)];
    if (!band.moved) return;
    const std::size_t width = std::size_t(pixels_.width());
    for (int y = band.top; y < band.bottom; ++y) {
        unsigned char* out = row(y) + 1;
        for (std::size_t x = 0; x < width; ++x) out[x] = band.map[out[x]];
    }
}

std::optional<std::string> PicturePng::png(int dotsPerMeterX, int dotsPerMeterY) const
{
    if (!stream_) return std::nullopt;
    const std::string data = stream_->stream();
    if (data.empty()) return std::nullopt;

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBigEndian(header, std::uint32_t(pixels_.width()));
    appendBigEndian(header, std::uint32_t(pixels_.height()));
    header.append("\x08\x03\x00\x00\x00", 5);  // 8-bit palette indexes, no interlace
    appendChunk(png, "IHDR", header);
    std::string palette;
    for (const std::uint32_t c : colours_) {
        palette.push_back(char((c >> 16) & 0xFF));
        palette.push_back(char((c >> 8) & 0xFF));
        palette.push_back(char(c & 0xFF));
    }
    appendChunk(png, "PLTE", palette);
    if (dotsPerMeterX > 0 || dotsPerMeterY > 0) {
        std::string resolution;
        appendBigEndian(resolution, std::uint32_t(dotsPerMeterX));
        appendBigEndian(resolution, std::uint32_t(dotsPerMeterY));
        resolution.push_back('\x01');  // per metre
        appendChunk(png, "pHYs", resolution);
    }
    for (std::size_t at = 0; at < data.size(); at += chunkSize)
        appendChunk(png, "IDAT", std::string_view(data).substr(at, chunkSize));
    appendChunk(png, "IEND", {});
    return png;
}

}  // namespace palette_png
