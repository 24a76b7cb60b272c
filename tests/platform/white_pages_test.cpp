#include "platform/fill_threads.h"
#include "platform/pixel_buffer.h"
#include "platform/white_pages.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// Pages made white ahead are handed out from the front in whole pages, first to the
// large white buffers, until what is asked no longer fits; end() stops it, and what was
// handed out stays. (Once in a process: no other test here prepares pages.)
TEST(WhitePages, LargeWhiteBuffersTakeThePagesMadeAhead)
{
    if (!fill_threads::pool()) GTEST_SKIP() << "no fill threads here: nothing is made ahead";
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t bufferBytes = 1000 * 300 * 4;
    const std::size_t bufferPages = (bufferBytes + page - 1) / page;
    white_pages::prepare((bufferPages + 4) * page - 100);
    const auto take = [](std::size_t bytes) { return static_cast<std::uint32_t*>(white_pages::take(bytes)); };

    const PixelBuffer coloured(1000, 300, 0xFF123456u);  // not white: made as ever
    const PixelBuffer buffer(1000, 300);
    EXPECT_EQ(std::count(buffer.data(), buffer.data() + 300000, PixelBuffer::white), 300000);
    std::uint32_t* next = take(1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(reinterpret_cast<const char*>(next), reinterpret_cast<const char*>(buffer.data()) + bufferPages * page);
    EXPECT_EQ(std::count(next, next + page / 4, 0xFFFFFFFFu), std::ptrdiff_t(page / 4));

    EXPECT_EQ(take(3 * page + 1), nullptr);  // three pages are left
    std::uint32_t* last = take(3 * page);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(reinterpret_cast<char*>(last), reinterpret_cast<char*>(next) + page);

    std::uint32_t own = 0;
    EXPECT_FALSE(white_pages::giveBack(&own, sizeof own));
    EXPECT_TRUE(white_pages::giveBack(next, 1));
    white_pages::end();
    EXPECT_EQ(take(1), nullptr);
    std::fill(last, last + 3 * page / 4, 7u);  // still its own
    EXPECT_TRUE(white_pages::giveBack(last, 3 * page));
    EXPECT_EQ(std::count(coloured.data(), coloured.data() + 300000, 0xFF123456u), 300000);
}

}  // namespace
