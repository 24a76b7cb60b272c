/*
 * Drives the integer input dialog as a user would and checks what its field, caret, beeps and
 * result become. The table-driven tests replay typing, keys and pastes on a dialog that is not
 * shown, and expect the caller's value to stay untouched. The dialog tests run showModal with a
 * hook that acts as the user and presses the buttons; there, OK with a complete entry writes the
 * value back. The beep counter and the hook are static, so tests compare counts before and after,
 * and teardown removes the hook.
 */
#include "platform/cp.h"
#include "platform/cp_input.h"
#include "platform/qt/qt_access.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using Input = CPInput<int>;
using Key = Input::Key;

// Characters judged one at a time: "12a" leaves "12" and beeps once for the letter.
struct Type {
    std::string text;
};
// Text inserted as one edit and taken or refused whole: "3a" does not leave its 3 behind.
struct Paste {
    std::string text;
};
using Action = std::variant<Type, Key, Paste>;

void apply(Input& input, const Action& a)
{
    if (const auto* t = std::get_if<Type>(&a)) input.typeText(t->text);
    else if (const auto* k = std::get_if<Key>(&a)) input.pressKey(*k);
    else input.paste(std::get<Paste>(a).text);
}

struct EditCase {
    // Becomes part of the GoogleTest name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::int16_t value;  // shown when the dialog opens, selected
    std::vector<Action> actions;
    std::string text;
    int caret;
    int beeps;
};

// The opening value is selected, so the first accepted character replaces it. Typing "32768"
// accepts 3, 2, 7 and 6; the 8 would pass 32767 and is refused, which leaves "3276", caret 4 and
// one beep. With "+7" the plus is refused, the 100 comes back unselected with the caret in front,
// and the 7 then makes "7100". Deletions follow the same rule: taking the 1 from "102" would leave
// "02", so the text stays.
const std::vector<EditCase> editCases = {
    {"TypingReplacesTheSelectedValue", 100, {Type{"42"}}, "42", 2, 0},
    {"ClearingLeavesAnEmptyField", 100, {Key::Backspace}, "", 0, 0},
    {"LetterIsRefused", 100, {Type{"12a"}}, "12", 2, 1},
    {"MinusAfterADigitIsRefused", 100, {Type{"5-"}}, "5", 1, 1},
    {"SpaceIsRefused", 100, {Type{"1 2"}}, "12", 2, 1},
    {"DigitAfterALeadingZeroIsRefused", 100, {Type{"05"}}, "0", 1, 1},
    {"MinusZeroIsRefused", 100, {Type{"-0"}}, "-", 1, 1},
    {"PlusIsRefusedAndTheLastTextComesBack", 100, {Type{"+7"}}, "7100", 1, 1},
    {"SecondMinusIsRefused", 100, {Type{"--3"}}, "-3", 2, 1},
    {"DigitBeyondTheLargestValueIsRefused", 100, {Type{"32768"}}, "3276", 4, 1},
    {"DigitBeyondTheSmallestValueIsRefused", 100, {Type{"-32769"}}, "-3276", 5, 1},
    {"TheExtremesCanBeTyped", 100, {Type{"-32768"}}, "-32768", 6, 0},
    {"LargestValue", 100, {Type{"32767"}}, "32767", 5, 0},
    {"SixthDigitIsRefused", 100, {Type{"123456"}}, "12345", 5, 1},
    {"RefusedCharacterInTheMiddleLeavesTheCaretWhereItWasTyped",
     100, {Type{"123"}, Key::Home, Key::Right, Type{"x"}}, "123", 1, 1},
    {"MinusInFrontOfANumber", 5, {Key::End, Key::Home, Type{"-"}}, "-5", 1, 0},
    {"DigitInFrontOfAZero", 0, {Key::Home, Type{"5"}}, "50", 1, 0},
    {"ZeroInFrontOfADigitIsRefused", 5, {Key::Home, Type{"0"}}, "5", 0, 1},
    {"BackspaceThatLeavesALeadingZeroIsRefused",
     102, {Key::End, Key::Home, Key::Right, Key::Backspace}, "102", 0, 1},
    {"DeleteThatLeavesALeadingZeroIsRefused", 102, {Key::Home, Key::Delete}, "102", 0, 1},
    {"DeletingAMinusThatLeavesALeadingZeroIsRefused", -5, {Key::End, Key::Left, Type{"0"}}, "-5", 1, 1},
    {"PasteOfANumber", 100, {Paste{"-77"}}, "-77", 3, 0},
    {"PasteWithALetterIsRefused", 100, {Type{"12"}, Paste{"3a"}}, "12", 2, 1},
    {"PasteThatLeavesTheRangeIsRefused", 100, {Type{"9"}, Key::Home, Paste{"9999"}}, "9", 0, 1},
    {"PasteOverTheWholeText", 100, {Type{"12"}, Key::SelectAll, Paste{"3"}}, "3", 1, 0},
    {"PasteOfSpacesIsRefused", 100, {Paste{" 5"}}, "100", 0, 1},
};

// GoogleTest finds this overload by argument lookup and shows the case's name in place of its raw
// bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class InputEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(InputEditing, FieldKeepsOnlyAcceptableTexts)
{
    const EditCase& c = GetParam();
    // A copy, because the dialog keeps hold of the caller's variable and the table is const.
    std::int16_t value = c.value;
    Input input("Title", "Prompt", value);
    // The counter runs on from case to case, so just the difference counts.
    const int before = CP::beepCountForTests();
    for (const Action& a : c.actions) apply(input, a);
    EXPECT_EQ(input.fieldText(), c.text);
    EXPECT_EQ(input.caretPosition(), c.caret);
    EXPECT_EQ(CP::beepCountForTests() - before, c.beeps);
    EXPECT_EQ(value, c.value) << "editing alone writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, InputEditing, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

class InputDialog : public ::testing::Test {
protected:
    // The hook is static and would otherwise act in dialogs of later tests.
    void TearDown() override { CPModalDialog::setShowHookForTests(nullptr); }

    // Shows the dialog with `user` standing in for the user; returns showModal's result.
    static int show(Input& input, std::function<void(Input&)> user)
    {
        // The hook receives the base type; the cast holds because the dialog shown next is the
        // Input passed in. `user` is copied into the hook.
        CPModalDialog::setShowHookForTests([user](CPModalDialog& d) { user(static_cast<Input&>(d)); });
        return input.showModal(nullptr);
    }
};

TEST_F(InputDialog, ShowsTheTitlePromptAndValue)
{
    std::int16_t value = -32768;
    Input input("Select initital condition", "Number of particles\nin 1st exited state\n(20..80)", value);
    EXPECT_EQ(input.title(), "Select initital condition");
    EXPECT_EQ(input.controlText(13002), "Number of particles\nin 1st exited state\n(20..80)");
    EXPECT_EQ(input.fieldText(), "-32768");
    // In these tests control 13002 is the prompt and 13001 the entry field; a control of another
    // type gives null here.
    auto* prompt = qobject_cast<QLabel*>(qtControl(input, 13002));
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->alignment() & Qt::AlignLeft);
    auto* field = qobject_cast<QLineEdit*>(qtControl(input, 13001));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasFrame());
    EXPECT_EQ(qtDialog(input)->focusWidget(), field);
}

TEST_F(InputDialog, OkWithAnIncompleteEntryBeepsAndStaysOpen)
{
    for (const char* incomplete : {"", "-"}) {
        std::int16_t value = 50;
        Input input("Select delayed motion", "\nRelative speed (1..100)", value);
        const int before = CP::beepCountForTests();
        bool stayedOpen = false;
        bool focusInField = false;
        const int result = show(input, [&](Input& d) {
            // Removes the selected 50, so the empty case really leaves the field empty. Neither
            // this key nor a lone minus beeps, so the single beep expected below belongs to OK.
            d.pressKey(Key::Backspace);
            d.typeText(incomplete);
            d.pressButton(1);
            stayedOpen = qtDialog(d)->isVisible();
            focusInField = qtDialog(d)->focusWidget() == qtControl(d, 13001);
            // Ends the dialog that OK left open, hence the result 2.
            d.pressButton(2);
        });
        EXPECT_TRUE(stayedOpen) << '"' << incomplete << '"';
        EXPECT_TRUE(focusInField);
        EXPECT_EQ(CP::beepCountForTests() - before, 1);
        EXPECT_EQ(result, 2);
        EXPECT_EQ(value, 50);
    }
}

TEST_F(InputDialog, OkWithACompleteEntryWritesItAndReturnsOne)
{
    std::int16_t value = 50;
    Input input("Select delayed motion", "\nRelative speed (1..100)", value);
    const int result = show(input, [](Input& d) {
        d.typeText("0");  // out of the command's range, but a complete entry
        d.pressButton(1);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(value, 0);
}

TEST_F(InputDialog, AnUneditedValueIsTakenAsItIs)
{
    std::int16_t value = -32768;
    Input input("t", "p", value);
    EXPECT_EQ(show(input, [](Input& d) { d.pressButton(1); }), 1);
    EXPECT_EQ(value, -32768);
}

TEST_F(InputDialog, CancelAndClosingLeaveTheValueAlone)
{
    // The Cancel button, closing the window and reject, which QDialog also calls for Escape, must
    // give the same result.
    const std::vector<std::function<void(Input&)>> closings = {
        [](Input& d) { d.pressButton(2); },
        [](Input& d) { qtDialog(d)->close(); },
        [](Input& d) { qtDialog(d)->reject(); },
    };
    for (const auto& close : closings) {
        std::int16_t value = 77;
        Input input("t", "p", value);
        const int result = show(input, [&](Input& d) {
            // Edited first, so that a wrong write would show as 42 instead of 77.
            d.typeText("42");
            close(d);
        });
        EXPECT_EQ(result, 2);
        EXPECT_EQ(value, 77);
    }
}

}  // namespace
