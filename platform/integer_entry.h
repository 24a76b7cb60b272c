#pragma once

#include <optional>
#include <string_view>

// The texts the numeric input field accepts, for a 16-bit signed value.
//
// A complete entry is the decimal form of a value in -32768..32767 exactly as it would
// be written: an optional "-", then digits without leading zeros (a lone "0" is
// allowed, "-0" is not); no "+", no spaces.
namespace integer_entry {

inline constexpr int minValue = -32768;
inline constexpr int maxValue = 32767;

// The value of a complete entry, or nothing.
std::optional<int> completeEntryValue(std::string_view text);

// What the field may hold while the user types: a complete entry, "" or "-".
bool isAcceptableIntermediate(std::string_view text);

}  // namespace integer_entry
