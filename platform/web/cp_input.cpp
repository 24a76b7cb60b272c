/*
 * Asks for one integer in a modal dialog. The constructor puts the present value into the page's
 * field, and the base dialog calls acceptButton when a button is pressed, which stores the number
 * only for OK and a complete entry. For tests, typeText, pressKey and paste edit a copy of the
 * field's text and write it back only if the entry rules accept it; they move a caret of their
 * own, not the page's.
 */
#include "platform/cp_input.h"

#include "platform/cp.h"
#include "platform/integer_entry.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_dialog.h"

#include <algorithm>

namespace {

constexpr int idOk = 1;
constexpr int idPrompt = 13002;
constexpr int idField = 13001;

}  // namespace

// The page keeps the field to the acceptable texts as the user types or pastes (through
// the exported cpweb_acceptable_entry) and beeps at a refused change.
struct CPInput<int>::Impl {
    int caret = 0;  // for the tests' own typing
};

CPInput<int>::CPInput(const char* title, const char* prompt, std::int16_t& value)
    : CPModalDialog("CP_INPUTDIALOG"), impl_(std::make_unique<Impl>()), value_(value)
{
    setTitle(title);
    setControlText(idPrompt, prompt);
    const int handle = cpweb::dialogHandle(*this);
    const std::string text = std::to_string(value);
    setControlText(idField, text);
    impl_->caret = static_cast<int>(text.size());
    cpweb_dialog_guard_field(handle, idField);
    // The field has the focus when the dialog opens, its text selected for replacing.
    cpweb_dialog_focus(handle, idField, 1);
}

CPInput<int>::~CPInput() = default;

bool CPInput<int>::acceptButton(int id)
{
    // Other buttons close the dialog and leave the value alone.
    if (id != idOk) return true;
    const std::optional<int> entry = integer_entry::completeEntryValue(controlText(idField));
    if (!entry) {
        CP::beep();
        cpweb_dialog_focus(cpweb::dialogHandle(*this), idField, 0);
        // False keeps the dialog open, with the focus back in the field.
        return false;
    }
    // The cast relies on completeEntryValue giving only numbers that fit 16 bits.
    value_ = static_cast<std::int16_t>(*entry);
    return true;
}

// What the tests type goes through the same rules as the user's keys, at the caret.
void CPInput<int>::typeText(const std::string& text)
{
    // Each character is judged by itself: a refused one beeps and the rest are still tried. With
    // the caret at 1 in "12", typing 5 gives "152" and caret 2.
    for (char c : text) {
        std::string s = fieldText();
        const int at = std::clamp(impl_->caret, 0, static_cast<int>(s.size()));
        s.insert(std::size_t(at), 1, c);
        if (integer_entry::isAcceptableIntermediate(s)) {
            setControlText(idField, s);
            impl_->caret = at + 1;
        } else {
            CP::beep();
        }
    }
}

void CPInput<int>::pressKey(Key key)
{
    std::string s = fieldText();
    const int size = static_cast<int>(s.size());
    int& caret = impl_->caret;
    // The field's text can change without the caret, so it is brought into range before use.
    caret = std::clamp(caret, 0, size);
    switch (key) {
    case Key::Backspace:
        if (caret > 0) {
            // "123" with the caret at 2 becomes "13" with the caret at 1; a refused change leaves
            // both as they were.
            s.erase(std::size_t(caret - 1), 1);
            if (integer_entry::isAcceptableIntermediate(s)) {
                setControlText(idField, s);
                --caret;
            } else {
                CP::beep();
            }
        }
        break;
    case Key::Delete:
        if (caret < size) {
            s.erase(std::size_t(caret), 1);
            if (integer_entry::isAcceptableIntermediate(s)) setControlText(idField, s);
            else CP::beep();
        }
        break;
    case Key::Left: caret = std::max(0, caret - 1); break;
    case Key::Right: caret = std::min(size, caret + 1); break;
    case Key::Home: caret = 0; break;
    case Key::End:
    case Key::SelectAll: caret = size; break;
    }
}

void CPInput<int>::paste(const std::string& text)
{
    std::string s = fieldText();
    const int at = std::clamp(impl_->caret, 0, static_cast<int>(s.size()));
    // The pasted text goes in whole or not at all, unlike typed text.
    s.insert(std::size_t(at), text);
    if (integer_entry::isAcceptableIntermediate(s)) {
        setControlText(idField, s);
        impl_->caret = at + static_cast<int>(text.size());
    } else {
        CP::beep();
    }
}

std::string CPInput<int>::fieldText() const { return controlText(idField); }
int CPInput<int>::caretPosition() const { return impl_->caret; }
