#include "entry_oracle.h"
#include "platform/cp.h"
#include "platform/cp_application.h"
#include "platform/cp_input.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

// The real input dialog on Qt's offscreen platform, edited by random keystrokes,
// deletions, caret moves, selections, pastes and OK. A model of the field (entry_oracle.h)
// says after every action what the user must see: the text, the caret, whether it
// beeped. Both sides are checked: an acceptable edit that is refused fails as surely as
// an unacceptable one that is taken.
//
// Input: two bytes of the value the dialog opens with, then one byte per action (low
// four bits the action, high four its argument); a paste takes up to that many bytes
// after it, each standing for one of the typed keys.

namespace {

using Input = CPInput<int>;
using Key = Input::Key;

// Keys typed: digits, minus signs and zeros more often than the rest.
constexpr char typed[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-', '-', '0', ' ', '+', 'a'};

// The model's field after a caret move.
oracle::Field moved(oracle::Field f, Key key)
{
    const int end = static_cast<int>(f.text.size());
    switch (key) {
    // From the caret, whether or not there is a selection, which the move ends.
    case Key::Left: f.caret = std::max(0, f.caret - 1); break;
    case Key::Right: f.caret = std::min(end, f.caret + 1); break;
    case Key::Home: f.caret = 0; break;
    case Key::End: f.caret = end; break;
    case Key::SelectAll:
        f.anchor = 0;
        f.caret = end;
        return f;
    default: break;
    }
    f.anchor = f.caret;
    return f;
}

void expectField(Input& input, const oracle::Field& expected, const char* what)
{
    const std::string text = input.fieldText();
    if (text != expected.text) {
        std::fprintf(stderr, "expected \"%s\"\n", expected.text.c_str());
        oracle::fail(what, text);
    }
    if (input.caretPosition() != expected.caret) {
        std::fprintf(stderr, "caret at %d, expected at %d\n", input.caretPosition(), expected.caret);
        oracle::fail(what, text);
    }
}

// Presses OK and checks what it did to the bound value.
void pressOk(Input& input, std::int16_t& held)
{
    const std::string text = input.fieldText();
    const std::int16_t before = held;
    const int beeps = CP::beepCountForTests();
    input.pressButton(1);
    const auto entry = oracle::completeEntry(text);
    if (entry) {
        if (held != *entry) oracle::fail("OK took another value than the text's", text);
        if (CP::beepCountForTests() != beeps) oracle::fail("OK beeped at a complete entry", text);
    } else {
        if (held != before) oracle::fail("OK took an incomplete entry", text);
        if (CP::beepCountForTests() != beeps + 1) oracle::fail("OK did not beep once at an incomplete entry", text);
    }
    if (input.fieldText() != text) oracle::fail("OK changed the field", text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Pasted bytes of other scripts make Qt's font lookup warn at every run.
    setenv("QT_LOGGING_RULES", "qt.*=false", 0);
    // Lives to the end of the process: libFuzzer exits without unwinding.
    static CPApplication* application = new CPApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    std::int16_t held = static_cast<std::int16_t>(data[0] | data[1] << 8);
    Input input("Fuzz", "Number", held);
    // The dialog opens with the value written out and selected, for typing over it.
    oracle::Field field;
    field.text = std::to_string(held);
    field.anchor = 0;
    field.caret = static_cast<int>(field.text.size());
    expectField(input, field, "the dialog does not open with the value");

    for (std::size_t i = 2; i < size;) {
        const std::uint8_t action = data[i++];
        const int arg = action >> 4;
        std::optional<oracle::Edit> edit;
        const int beeps = CP::beepCountForTests();
        switch (action & 0x0f) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            edit = oracle::insert(field, std::string(1, typed[arg]));
            input.typeText(std::string(1, typed[arg]));
            break;
        case 6:
            edit = oracle::erase(field, false);
            input.pressKey(Key::Backspace);
            break;
        case 7:
            edit = oracle::erase(field, true);
            input.pressKey(Key::Delete);
            break;
        case 8: case 9: case 10: case 11: case 12: {
            static constexpr Key keys[] = {Key::Left, Key::Right, Key::Home, Key::End, Key::SelectAll};
            const Key key = keys[(action & 0x0f) - 8];
            field = moved(field, key);
            input.pressKey(key);
            break;
        }
        case 13: case 14: {
            std::string text;
            for (std::size_t n = std::min<std::size_t>(arg, size - i); n > 0; --n) text += typed[data[i++] & 0x0f];
            edit = oracle::insert(field, text);
            input.paste(text);
            break;
        }
        case 15:
            pressOk(input, held);
            continue;
        }
        bool refused = false;
        if (edit) field = oracle::outcome(field, *edit, refused);
        const int beeped = CP::beepCountForTests() - beeps;
        if (refused && beeped != 1) oracle::fail("a refused edit did not beep once", input.fieldText());
        if (!refused && beeped != 0) oracle::fail("an acceptable edit or a caret move beeped", input.fieldText());
        expectField(input, field, refused ? "a refused edit left another field than before it"
                                          : "the field is not what the edit makes of it");
    }
    pressOk(input, held);
    return 0;
}
