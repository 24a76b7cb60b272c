#pragma once

#include "platform/outcome.h"

#include <string>

class CPWindowBase;

// Hands data to the user as a file. On the desktop a save dialog over `parent` asks where
// it goes (starting with `suggestedName`), and the file is written whole or not at all;
// in the browser the data become a download named `suggestedName`.
enum class CPFileOffer { saved, cancelled };

// `mimeType` names the data for the browser, e.g. "text/csv". Fails when the file cannot
// be written.
Result<CPFileOffer> CP_offerFile(CPWindowBase* parent, const std::string& title, const std::string& suggestedName,
                                 const std::string& mimeType, const std::string& data);
