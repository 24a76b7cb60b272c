#include "platform/web/page_texts.h"

#include "platform/translation.h"
#include "platform/web/web_bridge.h"

#include <string>

namespace {

// The texts as page.js writes them: it looks each one up by its English form and keeps the
// English where the program has sent none. %1 is filled in by the page.
constexpr const char* pageTexts[] = {
    N_("Entropy Simulation"),
    N_("The program stopped: %1"),
    N_("The options in the address are not right"),
    N_("Entropy Simulation has ended. Reload the page to start it again."),
    N_("Close"),
    N_("Close %1"),
    N_("%1 window menu"),
    N_("%1 values"),
    N_("C&opy"),
    N_("Save &as..."),
    N_("&Print..."),
    // The names of the keys in the menus' shortcuts.
    N_("Ctrl"),
    N_("Space"),
};

}  // namespace

void sendPageTexts()
{
    // Lines of "english<TAB>shown"; no text holds a tab or a line break.
    std::string pairs;
    for (const char* english : pageTexts) pairs += std::string(english) + "\t" + tr(english) + "\n";
    cpweb_set_page_texts(currentLanguage().c_str(), pairs.c_str());
}
