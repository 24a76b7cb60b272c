#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

// What the numeric field must do, written from the dialog's rules and not from the
// code under test:
// - a complete entry is "0", or an optional "-" and a digit 1..9 with at most four more
//   digits, whose value lies in -32768..32767;
// - while the user edits, the field may hold a complete entry, "" or "-"; an edit that
//   would leave anything else is refused: one beep, the text as it was, the caret where
//   the refused change was made; any other edit is taken as a plain line edit takes it,
//   without a beep;
// - OK takes a complete entry's value, silently; anything else beeps and changes nothing.
namespace oracle {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline std::optional<int> completeEntry(std::string_view text)
{
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    if (digits == "0") return negative ? std::nullopt : std::optional<int>(0);
    if (digits[0] == '0') return std::nullopt;
    long value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<int>(value);
}

inline bool acceptableIntermediate(std::string_view text)
{
    return text.empty() || text == "-" || completeEntry(text).has_value();
}

// A one-line field as the user sees it: the text, the caret, and a selection from
// `anchor` to the caret (none when they are equal).
struct Field {
    std::string text;
    int caret = 0;
    int anchor = 0;

    bool hasSelection() const { return anchor != caret; }
    int selectionStart() const { return std::min(anchor, caret); }
    int selectionEnd() const { return std::max(anchor, caret); }
};

// What an edit proposes: the new text and caret, and where the change starts.
struct Edit {
    Field after;
    int start = 0;
    bool changes = false;
};

// Replaces the selection, or inserts at the caret.
inline Edit insert(const Field& f, std::string_view s)
{
    Edit e;
    e.start = f.selectionStart();
    e.after.text = f.text.substr(0, std::size_t(e.start)) + std::string(s) + f.text.substr(std::size_t(f.selectionEnd()));
    e.after.caret = e.after.anchor = e.start + static_cast<int>(s.size());
    e.changes = f.hasSelection() || !s.empty();
    return e;
}

// Backspace (forward = false) or Delete: the selection, else one character.
inline Edit erase(const Field& f, bool forward)
{
    if (f.hasSelection()) return insert(f, "");
    Edit e;
    const int from = forward ? f.caret : f.caret - 1;
    if (from < 0 || from >= static_cast<int>(f.text.size())) {
        e.after = f;
        e.start = f.caret;
        return e;
    }
    e.start = from;
    e.after.text = f.text.substr(0, std::size_t(from)) + f.text.substr(std::size_t(from) + 1);
    e.after.caret = e.after.anchor = from;
    e.changes = true;
    return e;
}

// The field after the edit, as the rules have it; `beeps` tells whether it was refused.
inline Field outcome(const Field& before, const Edit& e, bool& beeps)
{
    beeps = e.changes && !acceptableIntermediate(e.after.text);
    if (!e.changes) return before;
    if (!beeps) return e.after;
    Field refused;
    refused.text = before.text;
    refused.caret = refused.anchor = std::min(e.start, static_cast<int>(before.text.size()));
    return refused;
}

[[noreturn]] inline void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "fuzz check failed: %s (field \"%.*s\")\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

}  // namespace oracle
