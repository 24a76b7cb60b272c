#include "entry_oracle.h"
#include "platform/cp.h"
#include "platform/cp_application.h"
#include "platform/cp_input.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// The real input dialog on Qt's offscreen platform, edited by random keystrokes,
// deletions and pastes. After every edit the field holds an acceptable text, and a
// refused edit (a beep) leaves the text as it was; OK takes exactly the value of a
// complete entry and nothing else.
//
// Input: two bytes of the value the dialog opens with, then one byte per action (low
// four bits the action, high four its argument); a paste takes that many bytes after it.

namespace {

using Input = CPInput<int>;
using Key = Input::Key;

// Keys typed: digits, minus signs and zeros more often than the rest.
constexpr char typed[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-', '-', '0', ' ', '+', 'a'};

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
        if (CP::beepCountForTests() != beeps + 1) oracle::fail("OK did not beep at an incomplete entry", text);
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
    if (input.fieldText() != std::to_string(held)) oracle::fail("the field does not show the value", input.fieldText());

    for (std::size_t i = 2; i < size;) {
        const std::uint8_t action = data[i++];
        const int arg = action >> 4;
        const std::string before = input.fieldText();
        const int beeps = CP::beepCountForTests();
        switch (action & 0x0f) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            input.typeText(std::string(1, typed[arg]));
            break;
        case 6: input.pressKey(Key::Backspace); break;
        case 7: input.pressKey(Key::Delete); break;
        case 8: input.pressKey(Key::Left); break;
        case 9: input.pressKey(Key::Right); break;
        case 10: input.pressKey(Key::Home); break;
        case 11: input.pressKey(Key::End); break;
        case 12: input.pressKey(Key::SelectAll); break;
        case 13: case 14: {
            const std::size_t n = std::min<std::size_t>(arg, size - i);
            input.paste(std::string(reinterpret_cast<const char*>(data + i), n));
            i += n;
            break;
        }
        case 15:
            pressOk(input, held);
            break;
        }
        const std::string text = input.fieldText();
        if (!oracle::acceptableIntermediate(text)) oracle::fail("the field holds an unacceptable text", text);
        if (CP::beepCountForTests() != beeps && (action & 0x0f) != 15 && text != before)
            oracle::fail("a refused edit changed the field", text);
        const int caret = input.caretPosition();
        if (caret < 0 || caret > static_cast<int>(text.size())) oracle::fail("the caret is outside the text", text);
    }
    pressOk(input, held);
    return 0;
}
