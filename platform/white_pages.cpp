#include "platform/white_pages.h"

#ifdef __EMSCRIPTEN__

namespace white_pages {
void prepare(std::size_t) {}
void* take(std::size_t) { return nullptr; }
bool giveBack(void*, std::size_t) { return false; }
void end() {}
}  // namespace white_pages

#else

#include "platform/fill_threads.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// A thread's piece: the pages one table of the system's maps (2 MB on x86-64 and ARM64),
// which the system locks while it gives out their pages; the reserve starts on one.
constexpr std::size_t blockBytes = 2u << 20;

std::size_t pageBytes() { return std::size_t(sysconf(_SC_PAGESIZE)); }
std::size_t wholePages(std::size_t bytes) { return (bytes + pageBytes() - 1) / pageBytes() * pageBytes(); }

// One mapping, handed out from the front in whole pages.
struct Reserve {
    std::mutex mutex;
    char* base = nullptr;
    std::size_t size = 0;  // bytes mapped
    std::size_t used = 0;  // bytes handed out from base
    ParallelRunner* fillers = nullptr;  // the fill threads that made the pages
    std::thread releaser;

    ~Reserve()
    {
        if (releaser.joinable()) releaser.join();
    }

    // Stops handing out; what is left goes back to the system on a thread of its own, as
    // giving back many pages takes a while. Under the mutex, on the fillers' thread.
    void close()
    {
        if (fillers) fillers->wait();
        fillers = nullptr;
        if (!base || used == size) return;
        char* rest = base + used;
        const std::size_t restSize = size - used;
        size = used;
        releaser = std::thread([rest, restSize] { munmap(rest, restSize); });
    }
};

Reserve reserve;

}  // namespace

namespace white_pages {

void prepare(std::size_t bytes)
{
    const std::lock_guard lock(reserve.mutex);
    ParallelRunner* fillers = fill_threads::pool();
    if (reserve.base || bytes == 0 || !fillers) return;
    const std::size_t size = wholePages(bytes);
    // Mapped a block larger, and cut to start on a block.
    void* p = mmap(nullptr, size + blockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    char* mapped = static_cast<char*>(p);
    char* start = mapped + (blockBytes - reinterpret_cast<std::uintptr_t>(mapped) % blockBytes) % blockBytes;
    if (start > mapped) munmap(mapped, std::size_t(start - mapped));
    if (char* end = start + size; end < mapped + size + blockBytes) munmap(end, std::size_t(mapped + size + blockBytes - end));
    reserve.base = start;
    reserve.size = size;
    reserve.used = 0;
    reserve.fillers = fillers;
    // The caller's thread goes on at once: the workers alone fill.
    const int blocks = int((size + blockBytes - 1) / blockBytes);
    fillers->start(blocks, [base = start, size](int begin, int end) {
        const std::size_t from = std::size_t(begin) * blockBytes;
        const std::size_t length = std::min(size, std::size_t(end) * blockBytes) - from;
        std::memset(base + from, 0xFF, length);
    });
}

void* take(std::size_t bytes)
{
    const std::lock_guard lock(reserve.mutex);
    // The fill threads answer the thread that made them only.
    if (!reserve.base || (reserve.fillers && reserve.fillers != fill_threads::pool())) return nullptr;
    const std::size_t size = wholePages(bytes);
    if (bytes == 0 || size > reserve.size - reserve.used) return nullptr;
    if (reserve.fillers) reserve.fillers->wait();
    void* memory = reserve.base + reserve.used;
    reserve.used += size;
    return memory;
}

bool giveBack(void* memory, std::size_t bytes)
{
    char* p = static_cast<char*>(memory);
    {
        const std::lock_guard lock(reserve.mutex);
        if (!reserve.base || p < reserve.base || p >= reserve.base + reserve.used) return false;
    }
    munmap(p, wholePages(bytes));
    return true;
}

void end()
{
    const std::lock_guard lock(reserve.mutex);
    reserve.close();
}

}  // namespace white_pages

#endif
