#include "platform/cp_file_dialog.h"

#include "platform/file_dialog_answers.h"

#include <iostream>

// The page has no paths: files leave it as downloads through CP_offerFile.
std::optional<std::string> CPFileDialog::askSavePath(CPWindowBase*, const CPSaveRequest& request, std::size_t* kind)
{
    bool answered = false;
    return file_dialog_answers::answer(request, kind, answered);
}

void CPFileDialog::showWarning(CPWindowBase*, const std::string& title, const std::string& text)
{
    if (file_dialog_answers::takeWarning(title, text)) return;
    std::cerr << title << ": " << text << "\n";
}
