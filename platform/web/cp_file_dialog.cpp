#include "platform/cp_file_dialog.h"

#include <iostream>

namespace {

std::function<std::optional<std::string>(const CPSaveRequest&)> askHook;
std::function<void(const std::string&, const std::string&)> warningHook;

}  // namespace

// The page has no paths: files leave it as downloads through CP_offerFile.
std::optional<std::string> CPFileDialog::askSavePath(CPWindowBase*, const CPSaveRequest& request)
{
    if (askHook) return askHook(request);
    return std::nullopt;
}

void CPFileDialog::showWarning(CPWindowBase*, const std::string& title, const std::string& text)
{
    if (warningHook) {
        warningHook(title, text);
        return;
    }
    std::cerr << title << ": " << text << "\n";
}

void CPFileDialog::setAskHookForTests(std::function<std::optional<std::string>(const CPSaveRequest&)> hook)
{
    askHook = std::move(hook);
}

void CPFileDialog::setWarningHookForTests(std::function<void(const std::string&, const std::string&)> hook)
{
    warningHook = std::move(hook);
}
