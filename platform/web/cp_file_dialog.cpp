#include "platform/cp_file_dialog.h"

#include <iostream>

namespace {

std::function<std::optional<std::string>(const CPSaveRequest&)> askHook;
std::function<std::optional<std::pair<std::string, std::size_t>>(const CPSaveRequest&)> askKindHook;

// The tests' answer, where they give one; `answered` tells whether they did.
std::optional<std::string> hookAnswer(const CPSaveRequest& request, std::size_t* kind, bool& answered)
{
    answered = askHook || askKindHook;
    if (askKindHook) {
        const auto answer = askKindHook(request);
        if (!answer) return std::nullopt;
        if (kind) *kind = answer->second;
        return answer->first;
    }
    if (askHook) {
        if (kind) *kind = 0;
        return askHook(request);
    }
    return std::nullopt;
}
std::function<void(const std::string&, const std::string&)> warningHook;

}  // namespace

// The page has no paths: files leave it as downloads through CP_offerFile.
std::optional<std::string> CPFileDialog::askSavePath(CPWindowBase*, const CPSaveRequest& request, std::size_t* kind)
{
    bool answered = false;
    return hookAnswer(request, kind, answered);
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

void CPFileDialog::setAskKindHookForTests(
    std::function<std::optional<std::pair<std::string, std::size_t>>(const CPSaveRequest&)> hook)
{
    askKindHook = std::move(hook);
}

void CPFileDialog::setWarningHookForTests(std::function<void(const std::string&, const std::string&)> hook)
{
    warningHook = std::move(hook);
}
