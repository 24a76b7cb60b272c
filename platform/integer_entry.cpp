/*
 * Parses the text of a number field strictly, and judges half-typed text by the same parser plus
 * the two beginnings that it rejects.
 */
#include "platform/integer_entry.h"

namespace integer_entry {

std::optional<int> completeEntryValue(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty()) return std::nullopt;
    if (digits.front() == '0' && (digits.size() > 1 || negative)) return std::nullopt;
    // Magnitudes up to 32768 fit; more digits than that cannot be in range.
    if (digits.size() > 5) return std::nullopt;
    int magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
    }
    const int value = negative ? -magnitude : magnitude;
    // The sign is applied before the range check because the ends differ: "-32768" passes, "32768"
    // does not. Five digits reach at most 99999, so magnitude stays small.
    if (value < minValue || value > maxValue) return std::nullopt;
    return value;
}

bool isAcceptableIntermediate(std::string_view text)
{
    return text.empty() || text == "-" || completeEntryValue(text).has_value();
}

}  // namespace integer_entry
