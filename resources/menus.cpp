#include "platform/resource.h"
#include "resources/in_language.h"
#include "resources/menu_ids.h"

#include <array>

namespace {

const std::array<MenuResource, 3> menus{{
    {"SETUP_MENU",
     {
         {"&Select", {{"&Entropy simulation", idSelKelvo}, {"&Boltzman distribution", idSelBoltz}}},
     }},
    {"KELVO_MENU",
     {
         {"&File",
          {{"&Exit", idExit},
           {nullptr, 0},
           {"&About", idAbout},
           {nullptr, 0},
           {"Save &data...", idSaveData},
           {"&Record...", idRecord}}},
         {"&Simulate", {{"&Start/Resume", idStart}, {"Sto&p", idStop}, {nullptr, 0}, {"Rese&t", idReset}}},
         {"&Options",
          {{"&Demon", idDemon},
           {"&Motion", idMotion},
           {"&Stop at equil.", idEquil},
           {"&Ensemble...", idEnsemble},
           {nullptr, 0},
           {"&No color", idNoColor},
           {"Si&zes...", idSizes}}},
         {"&View", {{"&Time curves", idTimeView}, {"&Split distribution", idSplitView}}},
     }},
    {"BOLTZ_MENU",
     {
         {"&File",
          {{"&Exit", idExit},
           {nullptr, 0},
           {"&About", idAbout},
           {nullptr, 0},
           {"Save &data...", idSaveData},
           {"&Record...", idRecord}}},
         {"&Simulate", {{"&Start/Resume", idStart}, {"Sto&p", idStop}, {nullptr, 0}, {"Rese&t", idReset}}},
         {"&Options",
          {{"&Select exitation", idSelect},
           {"Show energy &levels", idLevel},
           {"&Motion", idMotion},
           {"&Ensemble...", idEnsemble},
           {nullptr, 0},
           {"&No color", idNoColor},
           {"Si&zes...", idSizes}}},
         {"&View", {{"&Theory curve", idTheory}, {"&Log scale", idLogScale}}},
     }},
}};

}  // namespace

const MenuResource* findMenuResource(std::string_view name)
{
    for (const MenuResource& m : menus)
        if (name == m.name)
            return inCurrentLanguage(m, [](MenuResource& r) {
                for (MenuPopupResource& popup : r.popups) {
                    popup.text = tr(popup.text);
                    for (MenuItemResource& item : popup.items) item.text = tr(item.text);
                }
            });
    return nullptr;
}
