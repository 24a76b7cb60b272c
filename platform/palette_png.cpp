#include "platform/palette_png.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace palette_png {

namespace {

constexpr std::size_t reach = 1;  // a run's matches reach one byte back
constexpr std::size_t chunkSize = 8192;  // the toolkit's image data chunks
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

// A thread's deflate state, kept from piece to piece: its memory is made and touched once.
class ThreadStream {
public:
    ThreadStream() : ready_(deflateInit2(&z_, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) == Z_OK) {}
    ~ThreadStream()
    {
        if (ready_) deflateEnd(&z_);
    }
    ThreadStream(const ThreadStream&) = delete;
    ThreadStream& operator=(const ThreadStream&) = delete;

    // The stream, reset for new data; nullptr where zlib failed.
    z_stream* fresh()
    {
        if (!ready_ || deflateReset(&z_) != Z_OK) return nullptr;
        return &z_;
    }

private:
    z_stream z_{};
    bool ready_;
};

z_stream* threadStream()
{
    thread_local ThreadStream stream;
    return stream.fresh();
}

}  // namespace

void prepareThread()
{
    // A window's worth of data, deflated to the end, reaches every part of the state.
    static const std::array<unsigned char, 64 * 1024> zeros{};
    z_stream* z = threadStream();
    if (!z) return;
    std::array<unsigned char, 1024> out;
    z->next_in = const_cast<unsigned char*>(zeros.data());
    z->avail_in = uInt(zeros.size());
    do {
        z->next_out = out.data();
        z->avail_out = uInt(out.size());
    } while (::deflate(z, Z_FINISH) == Z_OK);
}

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

    z_stream* stream = threadStream();
    if (!stream) return;
    z_stream& z = *stream;
    bool ok = true;
    if (begin > 0) {
        const std::size_t from = begin - std::min(begin, reach);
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
    p.ok = ok;
}

std::string PieceStream::stream() const
{
    // The zlib header (a 32 KB window; zlib marks a stream of runs as its fastest), the
    // pieces, and the Adler-32 of all the data.
    std::string out("\x78\x01", 2);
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
    : pixels_(pixels), rows_(white_pages::array<unsigned char>(imageDataSize(pixels)))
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
    band.repeats.assign(std::size_t(band.bottom - band.top), false);
    for (int y = band.top; y < band.bottom; ++y) {
        const std::uint32_t* in = pixels_.data() + std::size_t(y) * width;
        unsigned char* out = row(y);
        *out++ = 2;  // each index less the one above it, by filterBand
        // Most rows of a large picture are the row above again: its indexes, as they are.
        if (y > band.top && std::memcmp(in, in - width, width * sizeof *in) == 0) {
            std::memcpy(out, out - width - 1, width);
            band.repeats[std::size_t(y - band.top)] = true;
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
    Band& band = bands_[std::size_t(b)];
    const std::size_t width = std::size_t(pixels_.width());
    if (band.moved)
        for (int y = band.top; y < band.bottom; ++y) {
            unsigned char* out = row(y) + 1;
            for (std::size_t x = 0; x < width; ++x) out[x] = band.map[out[x]];
        }
    if (band.bottom > band.top) band.lastRow.assign(row(band.bottom - 1) + 1, row(band.bottom - 1) + 1 + width);
}

void PicturePng::filterBand(int b)
{
    const Band& band = bands_[std::size_t(b)];
    const std::size_t width = std::size_t(pixels_.width());
    // From the bottom up, so that the row above is still as it was; the band's top row
    // takes the band above's last row as it was mapped (the picture's first row: zeros).
    for (int y = band.bottom - 1; y >= band.top; --y) {
        unsigned char* out = row(y) + 1;
        if (band.repeats[std::size_t(y - band.top)]) {
            std::memset(out, 0, width);
            continue;
        }
        const unsigned char* above = y > band.top ? row(y - 1) + 1 : b > 0 ? bands_[std::size_t(b) - 1].lastRow.data() : nullptr;
        if (!above) break;
        // Eight indexes at a time, each byte less its own without borrowing from the next.
        constexpr std::uint64_t high = 0x8080808080808080u;
        std::size_t x = 0;
        for (; x + 8 <= width; x += 8) {
            std::uint64_t a, u;
            std::memcpy(&a, out + x, 8);
            std::memcpy(&u, above + x, 8);
            const std::uint64_t d = ((a | high) - (u & ~high)) ^ ((a ^ ~u) & high);
            std::memcpy(out + x, &d, 8);
        }
        for (; x < width; ++x) out[x] = static_cast<unsigned char>(out[x] - above[x]);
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
