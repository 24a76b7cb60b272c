#pragma once

#include "platform/cp_modal_dialog.h"

#include <cstdint>
#include <memory>
#include <string>

template <class T>
class CPInput;

// The numeric input dialog: a prompt and a field for a 16-bit signed whole number.
// While the user edits, the field holds only acceptable intermediate texts (a refused
// change beeps); OK takes only a complete entry, writes it into the bound value and
// closes with 1; Cancel or closing returns 2 and leaves the value alone.
template <>
class CPInput<int> : public CPModalDialog {
public:
    CPInput(const char* title, const char* prompt, std::int16_t& value);
    ~CPInput() override;

    // Tests: what the user types and sees in the field.
    enum class Key { Backspace, Delete, Left, Right, Home, End, SelectAll };
    void typeText(const std::string& text);
    void pressKey(Key key);
    void paste(const std::string& text);
    std::string fieldText() const;
    int caretPosition() const;

protected:
    bool acceptButton(int id) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::int16_t& value_;
};
