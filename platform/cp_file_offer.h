#pragma once

#include "platform/outcome.h"

#include <functional>
#include <string>
#include <vector>

class CPWindowBase;

// Hands data to the user as a file. On the desktop a save dialog over `parent` asks where
// it goes (starting with `suggestedName`), and the file is written whole or not at all;
// in the browser the data become a download named `suggestedName`.
enum class CPFileOffer { saved, cancelled };

// `mimeType` names the data for the browser, e.g. "text/csv". Fails when the file cannot
// be written.
Result<CPFileOffer> CP_offerFile(CPWindowBase* parent, const std::string& title, const std::string& suggestedName,
                                 const std::string& mimeType, const std::string& data);

// The same data in several forms, e.g. a plain CSV and one for spreadsheets: the save
// dialog offers each form as a kind of file, and the form the user selects is written.
// The browser offers the first form.
struct CPFileForm {
    std::string kindName;   // as the dialog lists it, e.g. "CSV file"
    std::string extension;  // without the dot
    std::string mimeType;
    std::function<std::string()> data;
};
Result<CPFileOffer> CP_offerFileForms(CPWindowBase* parent, const std::string& title, const std::string& suggestedName,
                                      const std::vector<CPFileForm>& forms);
