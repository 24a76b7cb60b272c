#pragma once

#include <cstddef>
#include <cstdint>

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
std::uint32_t* take(std::size_t bytes);

// Gives back what take gave, `bytes` as asked; false (and nothing done) for memory that
// did not come from take.
bool giveBack(std::uint32_t* memory, std::size_t bytes);

// What was made and not taken goes back to the system; takes give nullptr from now on.
// Memory already taken stays valid.
void end();

}  // namespace white_pages
