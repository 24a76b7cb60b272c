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
