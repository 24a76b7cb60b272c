#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CPWindowBase;

// What a save dialog asks: its title, the file name it suggests and the kinds of file it
// offers, e.g. {"CSV file", "csv"}; the first kind is the one selected at first.
struct CPSaveRequest {
    struct Kind {
        std::string name;
        std::string extension;  // without the dot
    };
    std::string title;
    std::string suggestedName;
    std::vector<Kind> kinds;
};

// The save dialog and the warnings of the File menu's commands. Data that are ready
// go through CP_offerFile (cp_file_offer.h), which asks here on the desktop; a recording
// asks for its path before its data exist. The browser edition has no paths to ask for:
// askSavePath() returns nothing there.
class CPFileDialog {
public:
    // Asks the user where to save, starting in the folder last chosen. A name typed
    // without an extension gets the selected kind's. Nothing when the user cancels.
    // `kind`, where given, gets the index of the kind the user selected.
    static std::optional<std::string> askSavePath(CPWindowBase* parent, const CPSaveRequest& request,
                                                  std::size_t* kind = nullptr);

    // A modal warning with an OK button.
    static void showWarning(CPWindowBase* parent, const std::string& title, const std::string& text);

    // Tests: answer the dialogs in place of the user, and see the warnings.
    static void setAskHookForTests(std::function<std::optional<std::string>(const CPSaveRequest&)> hook);
    // The same, with the kind the user selects (an index into the request's kinds).
    static void setAskKindHookForTests(
        std::function<std::optional<std::pair<std::string, std::size_t>>(const CPSaveRequest&)> hook);
    static void setWarningHookForTests(std::function<void(const std::string& title, const std::string& text)> hook);
};
