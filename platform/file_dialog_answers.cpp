/*
 * Holds the hooks that tests set through CPFileDialog and answers from them in place of a dialog.
 * An empty result from answer() can mean a cancel or no hook, so `answered` tells the two apart.
 * Setting an empty function removes a hook.
 */
#include "platform/file_dialog_answers.h"

namespace {

std::function<std::optional<std::string>(const CPSaveRequest&)> askHook;
std::function<std::optional<std::pair<std::string, std::size_t>>(const CPSaveRequest&)> askKindHook;
std::function<void(const std::string&, const std::string&)> warningHook;

}  // namespace

std::optional<std::string> file_dialog_answers::answer(const CPSaveRequest& request, std::size_t* kind,
                                                       bool& answered)
{
    answered = askHook || askKindHook;
    // The kind hook wins when both are set; when it cancels, `*kind` keeps its old value.
    if (askKindHook) {
        const auto answer = askKindHook(request);
        if (!answer) return std::nullopt;
        if (kind) *kind = answer->second;
        return answer->first;
    }
    if (askHook) {
        // This hook names no kind, so index 0 counts as selected, even if the hook then cancels.
        if (kind) *kind = 0;
        return askHook(request);
    }
    return std::nullopt;
}

bool file_dialog_answers::takeWarning(const std::string& title, const std::string& text)
{
    if (!warningHook) return false;
    warningHook(title, text);
    return true;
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
