#include "app/simulation/data_number.h"

#include <charconv>

namespace {

std::string formatted(double v, std::chars_format format, int precision)
{
    char s[400];  // room for any double in fixed form
    const auto [end, ec] = std::to_chars(s, s + sizeof s, v, format, precision);
    return ec == std::errc() ? std::string(s, end) : std::string();
}

}  // namespace

std::string fixedNumber(double v, int decimals) { return formatted(v, std::chars_format::fixed, decimals); }

std::string generalNumber(double v, int precision) { return formatted(v, std::chars_format::general, precision); }
