#include "app/simulation/data_number.h"

#include <charconv>
#include <cstdio>

namespace {

std::string formatted(double v, std::chars_format format, int precision)
{
    char s[400];  // room for any double in fixed form
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::to_chars(s, s + sizeof s, v, format, precision);
    return ec == std::errc() ? std::string(s, end) : std::string();
#else
    // A standard library without the floating-point to_chars (the browser edition's): its C
    // library writes a decimal point whatever the locale, which is what to_chars is defined as.
    const int n = std::snprintf(s, sizeof s, format == std::chars_format::fixed ? "%.*f" : "%.*g", precision, v);
    return n > 0 && n < int(sizeof s) ? std::string(s, std::size_t(n)) : std::string();
#endif
}

}  // namespace

std::string fixedNumber(double v, int decimals) { return formatted(v, std::chars_format::fixed, decimals); }

std::string generalNumber(double v, int precision) { return formatted(v, std::chars_format::general, precision); }
