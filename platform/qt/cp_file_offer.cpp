/*
 * Offers data for saving: asks for a path through CPFileDialog, then writes the file there. A
 * cancelled dialog counts as a successful result of its own, while a failed write comes back as a
 * Failure with its error.
 */
#include "platform/cp_file_offer.h"

#include "platform/cp_file_dialog.h"
#include "platform/image_file.h"
#include "platform/translation.h"

Result<CPFileOffer> CP_offerFile(CPWindowBase* parent, const std::string& title, const std::string& suggestedName,
                                 const std::string&, const std::string& data)
{
    CPSaveRequest request{title, suggestedName, {}};
    // The last dot decides: "run.txt" offers the kind "TXT file" with extension "txt". A name
    // without a dot, or ending in one, leaves the kinds empty, so the dialog sets no default
    // suffix.
    if (const auto dot = suggestedName.rfind('.'); dot != std::string::npos && dot + 1 < suggestedName.size()) {
        std::string extension = suggestedName.substr(dot + 1);
        std::string kind = extension;
        for (char& c : kind) c = char(std::toupper(static_cast<unsigned char>(c)));
        request.kinds.push_back({trArgs("%1 file", {kind}), extension});
    }
    const auto path = CPFileDialog::askSavePath(parent, request);
    if (!path) return CPFileOffer::cancelled;
    if (Status saved = saveTextFile(data, *path); !saved) return Failure{saved.error()};
    return CPFileOffer::saved;
}

Result<CPFileOffer> CP_offerFileForms(CPWindowBase* parent, const std::string& title, const std::string& suggestedName,
                                      const std::vector<CPFileForm>& forms)
{
    CPSaveRequest request{title, suggestedName, {}};
    for (const CPFileForm& form : forms) request.kinds.push_back({form.kindName, form.extension});
    std::size_t kind = 0;
    const auto path = CPFileDialog::askSavePath(parent, request, &kind);
    if (!path) return CPFileOffer::cancelled;
    if (kind >= forms.size()) kind = 0;
    // The form's data is requested only now, so cancelling produces none and only the chosen form
    // is built.
    if (Status saved = saveTextFile(forms[kind].data(), *path); !saved) return Failure{saved.error()};
    return CPFileOffer::saved;
}
