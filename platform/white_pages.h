#pragma once

#include <cstddef>
#include <memory>

// White pixel memory made ahead on other threads while the program starts, for the large
// buffers of a run whose screen is known from the start (an export's canvases, then its
// pictures' image data): they find their pages given, and white, where the system would
// otherwise hand them out one by one as the buffers are first written. Where there are
// no threads to start, nothing is made ahead.
namespace white_pages {

// Begins making about `bytes` of 0xFF bytes; once in a process, later calls do nothing.
void prepare(std::size_t bytes);

// `bytes` of what prepare made, every byte 0xFF, once that is ready; nullptr when no
// more that large is left, or nothing was prepared.
void* take(std::size_t bytes);

// Gives back what take gave, `bytes` as asked; false (and nothing done) for memory that
// did not come from take.
bool giveBack(void* memory, std::size_t bytes);

// What was made and not taken goes back to the system; takes give nullptr from now on.
// Memory already taken stays valid.
void end();

// An array that may come from take: it goes back where it came from.
struct Release {
    std::size_t bytes = 0;  // as taken; 0 for the heap's
    template <class T>
    void operator()(T* p) const noexcept
    {
        if (bytes == 0 || !giveBack(p, bytes)) delete[] p;
    }
};
template <class T>
using Array = std::unique_ptr<T[], Release>;

// `count` elements: from what prepare made where `fromMade` and there is room (every byte
// 0xFF), otherwise new from the heap, without a value.
template <class T>
Array<T> array(std::size_t count, bool fromMade = true)
{
    if (fromMade)
        if (void* made = take(count * sizeof(T))) return Array<T>(static_cast<T*>(made), Release{count * sizeof(T)});
    return Array<T>(new T[count], Release{});
}
template <class T>
bool madeAhead(const Array<T>& a)
{
    return a.get_deleter().bytes != 0;
}

}  // namespace white_pages
