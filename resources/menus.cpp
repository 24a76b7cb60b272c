/*
 * Holds the menu bars as constant tables and hands one out by name in the current language. Popups
 * and items that several bars share are defined once and copied into the big table, so a change to
 * one shows in each bar that lists it. The tables keep the source texts, marked with N_; tr is
 * applied only at the lookup, so the texts stay usable as keys for the next one.
 */
#include "platform/resource.h"
#include "resources/in_language.h"
#include "resources/menu_ids.h"

#include <array>

namespace {

// An option that carries a check mark.
constexpr bool checkable = true;
// One of the neighbouring options of which exactly one holds.
constexpr bool radio = true;

// Both simulations' File and Simulate menus.
const MenuPopupResource filePopup{N_("&File"),
                                  {{N_("&Exit"), idExit, "Ctrl+Q"},
                                   {nullptr, 0},
                                   {N_("&About"), idAbout},
                                   {nullptr, 0},
                                   {N_("Save &data..."), idSaveData},
                                   {N_("&Record..."), idRecord}}};
const MenuPopupResource simulatePopup{
    N_("&Simulate"), {{N_("&Start/Resume"), idStart, "Space"}, {N_("Sto&p"), idStop, "Space"}, {nullptr, 0}, {N_("Rese&t"), idReset}}};

// Both View menus end with the frame's own items.
constexpr MenuItemResource separator{nullptr, 0};
// Filled by position: text, id, key, check mark, radio. An item with a check mark but no key has
// to pass nullptr in the key's place.
constexpr MenuItemResource fullScreenItem{N_("&Full screen"), idFullScreen, "F11", checkable};
// With these two items F and A are taken as mnemonic letters in each View menu, so an item added
// there needs another. For the same reason the legend is under G in BOLTZ_MENU, where Log scale
// has the L.
constexpr MenuItemResource arrangeItem{N_("&Arrange windows"), idArrange};

// The Help menu closes every menu bar.
const MenuPopupResource helpPopup{N_("&Help"), {{N_("Teachers' &guide"), idGuide, "F1"}}};

// The shared popups are copied in while this table is initialised, so they have to be defined
// above it. A fifth menu does not compile until the 4 is raised.
const std::array<MenuResource, 4> menus{{
    {"SETUP_MENU",
     {
         // The program adds an item for each simulation.
         {N_("&Select"), {}},
         helpPopup,
     }},
    {"KELVO_MENU",
     {
         filePopup,
         simulatePopup,
         {N_("&Options"),
          {{N_("&Demon"), idDemon, nullptr, checkable},
           {N_("&Motion"), idMotion},
           {N_("&Stop at equil."), idEquil, nullptr, checkable},
           {N_("&Ensemble..."), idEnsemble},
           {nullptr, 0},
           {N_("&No color"), idNoColor, nullptr, checkable},
           {N_("Si&zes..."), idSizes}}},
         {N_("&View"),
          {{N_("&Time curves"), idTimeView, nullptr, checkable, radio},
           {N_("&Split distribution"), idSplitView, nullptr, checkable, radio},
           {nullptr, 0},
           {N_("&Legend"), idLegend, nullptr, checkable},
           {N_("&Colour-blind-safe colours"), idSafeColours, nullptr, checkable},
           separator,
           fullScreenItem,
           arrangeItem}},
         helpPopup,
     }},
    {"BOLTZ_MENU",
     {
         filePopup,
         simulatePopup,
         {N_("&Options"),
          {{N_("&Select exitation"), idSelect},
           {N_("Show energy &levels"), idLevel, nullptr, checkable},
           {N_("&Motion"), idMotion},
           {N_("&Ensemble..."), idEnsemble},
           {nullptr, 0},
           {N_("&No color"), idNoColor, nullptr, checkable},
           {N_("Si&zes..."), idSizes}}},
         {N_("&View"),
          {{N_("&Theory curve"), idTheory, nullptr, checkable},
           {N_("&Log scale"), idLogScale, nullptr, checkable},
           {N_("Le&gend"), idLegend, nullptr, checkable},
           {N_("&Colour-blind-safe colours"), idSafeColours, nullptr, checkable},
           separator,
           fullScreenItem,
           arrangeItem}},
         helpPopup,
     }},
    {"EINSTEIN_MENU",
     {
         filePopup,
         simulatePopup,
         {N_("&Options"),
          {{N_("&Motion"), idMotion},
           {N_("&Ensemble..."), idEnsemble},
           {nullptr, 0},
           {N_("&No color"), idNoColor, nullptr, checkable},
           {N_("Si&zes..."), idSizes},
           {N_("&Small solids (3, 3, 6)"), idSmallSolids}}},
         {N_("&View"),
          {{N_("&Time curves"), idTimeView, nullptr, checkable, radio},
           {N_("&Split distribution"), idSplitView, nullptr, checkable, radio},
           {N_("&Entropy of the split"), idEntropyCurve, nullptr, checkable, radio},
           {nullptr, 0},
           {N_("Entropy in units of &k"), idEntropyInK, nullptr, checkable},
           {N_("&Colour-blind-safe colours"), idSafeColours, nullptr, checkable},
           separator,
           fullScreenItem,
           arrangeItem}},
         helpPopup,
     }},
}};

}  // namespace

// Names are compared exactly, case included, and an unknown one gives nullptr, which the caller
// has to check for.
const MenuResource* findMenuResource(std::string_view name)
{
    for (const MenuResource& m : menus)
        if (name == m.name)
            return inCurrentLanguage(m, [](MenuResource& r) {
                // The Select popup has no items here, so only its title is translated; items the
                // program adds to it later do not pass through this loop.
                for (MenuPopupResource& popup : r.popups) {
                    popup.text = tr(popup.text);
                    // Separators go through here too, so tr is also called with their nullptr
                    // text.
                    for (MenuItemResource& item : popup.items) item.text = tr(item.text);
                }
            });
    return nullptr;
}
