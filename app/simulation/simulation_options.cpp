/*
 * Turns the text of command-line values into checked numbers and lays out the entries of the help.
 * The readers rest on one strict parser, and whatever it refuses becomes an OptionError whose
 * message gives the option, the accepted range and what was received. The help functions share one
 * word wrapper, which counts characters so that translated text lines up.
 */
#include "app/simulation/simulation_options.h"

#include "platform/translation.h"

#include <charconv>
#include <sstream>
#include <vector>

std::optional<long long> wholeNumber(const std::string& text, long long low, long long high)
{
    long long n = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // from_chars stops at the first character it can't use, so `ptr != end` refuses "12x" and
    // "1,2"; a number too big for long long sets `ec`. The '-' test also refuses "-0", which the
    // range alone would let through where `low` is 0.
    if (text.empty() || text[0] == '-' || ec != std::errc() || ptr != end || n < low || n > high)
        return std::nullopt;
    return n;
}

std::string numberSpan(long long low, long long high) { return std::to_string(low) + ".." + std::to_string(high); }

std::string gotText(const std::optional<std::string>& value)
{
    return value ? trArgs("got '%1'", {*value}) : tr("got nothing");
}

long long numberOption(const std::string& name, const std::optional<std::string>& value, long long low, long long high)
{
    if (value)
        if (const auto n = wholeNumber(*value, low, high)) return *n;
    throw OptionError{name + ": " + trArgs("expected a whole number %1, ", {numberSpan(low, high)}) + gotText(value)};
}

std::pair<std::int16_t, std::int16_t> numberPairOption(const std::string& name, const char* argument,
                                                       const std::optional<std::string>& value, int low, int high)
{
    if (value) {
        const std::size_t comma = value->find(',');
        // Split at the first comma: "1,2,3" leaves "2,3" as the second part, which wholeNumber
        // refuses. `low` and `high` must fit in 16 bits for the casts below.
        if (comma != std::string::npos) {
            const auto n1 = wholeNumber(value->substr(0, comma), low, high);
            const auto n2 = wholeNumber(value->substr(comma + 1), low, high);
            if (n1 && n2) return {static_cast<std::int16_t>(*n1), static_cast<std::int16_t>(*n2)};
        }
    }
    throw OptionError{name + ": " + trArgs("expected %1, each a whole number %2, ", {argument, numberSpan(low, high)}) +
                      gotText(value)};
}

const std::optional<std::string>* givenValue(const OptionValues& values, const std::string& name)
{
    const auto it = values.find(name);
    // Null means the option wasn't given; a pointer to an empty optional means it was given
    // without a value. The pointer leads into `values` and lasts no longer than its entry.
    return it == values.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> stepsOption(const OptionValues& values)
{
    if (const auto* value = givenValue(values, "--steps"))
        return static_cast<std::int32_t>(numberOption("--steps", *value, minSteps, maxSteps));
    // Only a missing --steps gives none; one without a value throws in numberOption.
    return std::nullopt;
}

namespace {

constexpr std::size_t helpWidth = 80;
constexpr std::size_t optionColumn = 25;

// Characters, not bytes: the German help has its umlauts.
std::size_t columns(const std::string& s)
{
    std::size_t n = 0;
    // UTF-8 continuation bytes (10xxxxxx) aren't counted, so a two-byte "ü" is one column.
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}

// `text` in lines of at most `width` columns from `indent` on; the first line starts
// after `first`, which is already `firstColumns` wide. A '\n' in the text breaks the
// line there.
std::string wrapped(const std::string& first, std::size_t firstColumns, const std::string& text, std::size_t indent)
{
    std::string out = first;
    std::size_t at = firstColumns;
    bool lineEmpty = true;
    std::istringstream lines(text);
    std::string line;
    bool firstLine = true;
    while (std::getline(lines, line)) {
        if (!firstLine) {
            out += '\n';
            out.append(indent, ' ');
            at = indent;
            lineEmpty = true;
        }
        firstLine = false;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            const std::size_t w = columns(word);
            // The 1 is the blank before the word. A word too long for any line stays whole and
            // runs past the width, as an empty line is never broken.
            if (!lineEmpty && at + 1 + w > helpWidth) {
                out += '\n';
                out.append(indent, ' ');
                at = indent;
                lineEmpty = true;
            }
            if (!lineEmpty) {
                out += ' ';
                ++at;
            }
            out += word;
            at += w;
            lineEmpty = false;
        }
    }
    return out + '\n';
}

}  // namespace

std::string helpEntry(const std::string& option, const std::string& text)
{
    std::string head = "  " + option;
    const std::size_t width = columns(head);
    // At least two blanks part option and text: a head of 23 columns is still padded to 25, one of
    // 24 gets its own line.
    if (width + 2 > optionColumn) return head + '\n' + wrapped(std::string(optionColumn, ' '), optionColumn, text, optionColumn);
    head.append(optionColumn - width, ' ');
    return wrapped(head, optionColumn, text, optionColumn);
}

std::string helpParagraph(const std::string& text, int indent)
{
    return wrapped(std::string(std::size_t(indent), ' '), std::size_t(indent), text, std::size_t(indent));
}
