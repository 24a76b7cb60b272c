/*
 * Hands a file's bytes to the page as a download and reports it as saved without waiting for an
 * outcome. Of several forms the first is taken, and only its data() is called.
 */
#include "platform/cp_file_offer.h"

#include "platform/web/web_bridge.h"

#include <cstdint>

Result<CPFileOffer> CP_offerFile(CPWindowBase*, const std::string&, const std::string& suggestedName,
                                 const std::string& mimeType, const std::string& data)
{
    cpweb_offer_file(suggestedName.c_str(), mimeType.c_str(), reinterpret_cast<const std::uint8_t*>(data.data()),
                     static_cast<int>(data.size()));
    return CPFileOffer::saved;
}

Result<CPFileOffer> CP_offerFileForms(CPWindowBase* parent, const std::string& title, const std::string& suggestedName,
                                      const std::vector<CPFileForm>& forms)
{
    // front() needs at least one form.
    if (forms.empty()) return CPFileOffer::cancelled;
    return CP_offerFile(parent, title, suggestedName, forms.front().mimeType, forms.front().data());
}
