/*
 * Feeds the same arbitrary bytes to the numeric field's two checks and to the oracle's versions of
 * them, and aborts where the answers differ.
 */
#include "entry_oracle.h"
#include "platform/integer_entry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any text: the checks of the numeric field agree with the rules.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int> value = integer_entry::completeEntryValue(text);
    // Compares optionals: both must be empty, or both hold the same value.
    if (value != oracle::completeEntry(text)) oracle::fail("completeEntryValue disagrees", text);
    if (integer_entry::isAcceptableIntermediate(text) != oracle::acceptableIntermediate(text))
        oracle::fail("isAcceptableIntermediate disagrees", text);
    return 0;
}
