#include "platform/palette_png.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Data that repeats itself at distances within and beyond a piece, as picture rows do.
std::string rowsLike(std::size_t size)
{
    std::string data(size, '\0');
    std::uint32_t state = 7;
    for (std::size_t i = 0; i < size; ++i) {
        if (i >= 5000 && i % 9000 < 6000) {
            data[i] = data[i - 5000];
            continue;
        }
        state = state * 1103515245u + 12345u;
        data[i] = char((state >> 28) & 3);
    }
    return data;
}

std::string streamOf(const std::string& data, std::size_t piece, int threads)
{
    palette_png::PieceStream stream(data, piece);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = t; i < stream.count(); i += threads) stream.deflate(i);
        });
    for (std::thread& w : workers) w.join();
    return stream.stream();
}

// zlib's one stream of runs of the data, at level 6.
std::string singleStreamOfRuns(const std::string& data)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, MAX_WBITS, 8, Z_RLE), Z_OK);
    std::string out(deflateBound(&z, uLong(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The pieces make one zlib stream: its data and its Adler-32 come out whole, whatever
// the number of threads; data of one piece is zlib's single stream of runs, byte for byte.
TEST(PieceStream, PiecesMakeOneStreamOfTheData)
{
    const std::size_t piece = 64 * 1024;
    const struct {
        const char* name;
        std::size_t size;
    } cases[] = {{"empty", 0},
                 {"one piece", piece},
                 {"a piece and a byte", piece + 1},
                 {"pieces and a short one", 3 * piece + 4321},
                 {"whole pieces", 4 * piece}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = rowsLike(c.size);
        const std::string stream = streamOf(data, piece, 3);
        ASSERT_FALSE(stream.empty());
        EXPECT_EQ(streamOf(data, piece, 1), stream);

        std::string back(data.size() + 1, '\0');
        uLongf length = uLongf(back.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &length, reinterpret_cast<const Bytef*>(stream.data()),
                             uLong(stream.size())),
                  Z_OK);
        back.resize(length);
        EXPECT_TRUE(back == data);

        const std::string single = singleStreamOfRuns(data);
        if (c.size <= piece) {
            EXPECT_TRUE(stream == single);
        }
        // Primed with the data before them, the pieces compress about as well as one stream.
        EXPECT_LT(double(stream.size()), 1.05 * double(single.size()) + 64);
    }
}

}  // namespace
