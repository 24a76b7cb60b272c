#pragma once

#include "platform/cp_file_dialog.h"

// The tests' stand-ins for the user at the save dialog and its warnings, the same for both
// backends (CPFileDialog::set*HookForTests).
namespace file_dialog_answers {

// The tests' answer to `request`, where they give one; `answered` tells whether they did.
std::optional<std::string> answer(const CPSaveRequest& request, std::size_t* kind, bool& answered);
// Hands a warning to the tests where they watch; false where they do not.
bool takeWarning(const std::string& title, const std::string& text);

}  // namespace file_dialog_answers
