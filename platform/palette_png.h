#pragma once

#include "platform/pixel_buffer.h"
#include "platform/white_pages.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Large pictures as palette PNGs made on several threads: the rows turned into palette
// indexes in bands side by side, each row less the row above it (the PNG filter "up":
// a row like the one above is zeros), and the image data deflated in pieces side by
// side as one zlib stream of runs. The pieces are of a fixed size, so the bytes are the
// same for any number of threads. The chunks are those the toolkit writes for a palette
// picture (header, palette, resolution, image data in chunks of 8 KB, end); only the
// deflate stream of the image data differs from the toolkit's own.
namespace palette_png {

// Makes the calling thread's deflate state, which its pieces use from then on, and
// touches its memory: a thread that deflates pieces finds it ready.
void prepareThread();

// A picture whose image data is no longer is left to the toolkit's encoder: its file
// stays the toolkit's, byte for byte (every picture of a 1024x768 screen).
inline constexpr std::size_t toolkitLimit = 512 * 1024;
// The size of a piece of a larger picture's image data: a 4K screen's pictures have 24,
// more than the processors of most machines.
inline constexpr std::size_t pieceSize = 256 * 1024;

// One zlib stream of `data` with zlib's run-length strategy (matches of a byte again and
// again, quick and tight for filtered rows), made in pieces of `piece` bytes, each
// deflated on its own by deflate(i), on any thread. Data of one piece gives the bytes of
// zlib's single stream of runs.
class PieceStream {
public:
    PieceStream(std::string_view data, std::size_t piece);
    int count() const { return int(pieces_.size()); }
    void deflate(int i);  // once for each i, any order; distinct i on threads at once
    // The stream, once every piece is deflated; empty where zlib failed.
    std::string stream() const;

private:
    struct Piece {
        std::string bytes;
        unsigned long adler = 0;
        bool ok = false;
    };
    std::string_view data_;
    std::size_t piece_;
    std::vector<Piece> pieces_;
};

// One picture's PNG in steps, each step's calls on threads at once: indexBand() for each
// band, then joinBands(), mapBand() for each band, filterBand() for each band,
// deflatePiece() for each piece, png().
class PicturePng {
public:
    PicturePng(const PixelBuffer& pixels, int bands);
    PicturePng(const PicturePng&) = delete;
    PicturePng& operator=(const PicturePng&) = delete;

    // The length of a picture's image data: a filter byte and an index a pixel, row by row.
    static std::size_t imageDataSize(const PixelBuffer& pixels);

    int bands() const { return int(bands_.size()); }
    void indexBand(int b);
    // One table of the colours, in the order they first appear; false where there are
    // more than 256, or one that is not opaque: a palette does not hold the picture.
    bool joinBands();
    void mapBand(int b);
    void filterBand(int b);
    int pieces() const { return stream_ ? stream_->count() : 0; }
    void deflatePiece(int i) { stream_->deflate(i); }
    // The file, with the given resolution (pixels per metre; none where both are 0).
    std::optional<std::string> png(int dotsPerMeterX, int dotsPerMeterY) const;

private:
    // Rows top .. bottom - 1, indexed into a table of their own colours.
    struct Band {
        int top = 0;
        int bottom = 0;
        std::vector<std::uint32_t> colours;
        bool fits = true;
        std::array<unsigned char, 256> map{};  // into the picture's table
        bool moved = false;                    // the map is not the identity
        std::vector<unsigned char> lastRow;    // its last row's indexes, unfiltered
        std::vector<bool> repeats;             // each row: the row above again, within the band
    };
    unsigned char* row(int y) { return rows_.get() + std::size_t(y) * (std::size_t(pixels_.width()) + 1); }

    const PixelBuffer& pixels_;
    // The image data, written by the bands; from the pages made ahead where some are left.
    white_pages::Array<unsigned char> rows_;
    std::vector<Band> bands_;
    std::vector<std::uint32_t> colours_;
    std::optional<PieceStream> stream_;
};

}  // namespace palette_png
