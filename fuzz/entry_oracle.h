#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

// What the numeric field may hold, written out anew from the rules rather than taken
// from the code under test: an optional "-", then "0" or a digit 1..9 followed by at most
// four digits, whose value lies in -32768..32767.
namespace oracle {

inline std::optional<int> completeEntry(std::string_view text)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    const std::string_view digits = text.substr(i);
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    if (digits[0] == '0' && (digits.size() > 1 || negative)) return std::nullopt;
    long value = std::strtol(std::string(digits).c_str(), nullptr, 10);
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<int>(value);
}

inline bool acceptableIntermediate(std::string_view text)
{
    return text.empty() || text == "-" || completeEntry(text).has_value();
}

[[noreturn]] inline void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "fuzz check failed: %s (field \"%.*s\")\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

}  // namespace oracle
