#include "platform/resource.h"
#include "resources/in_language.h"
#include "resources/menu_ids.h"

#include <array>

namespace {

const std::array<MenuResource, 3> menus{{
    {"SETUP_MENU",
     {
         {N_("&Select"), {{N_("&Entropy simulation"), idSelKelvo}, {N_("&Boltzman distribution"), idSelBoltz}}},
     }},
    {"KELVO_MENU",
     {
         {N_("&File"),
          {{N_("&Exit"), idExit},
           {nullptr, 0},
           {N_("&About"), idAbout},
           {nullptr, 0},
           {N_("Save &data..."), idSaveData},
           {N_("&Record..."), idRecord}}},
         {N_("&Simulate"), {{N_("&Start/Resume"), idStart}, {N_("Sto&p"), idStop}, {nullptr, 0}, {N_("Rese&t"), idReset}}},
         {N_("&Options"),
          {{N_("&Demon"), idDemon},
           {N_("&Motion"), idMotion},
           {N_("&Stop at equil."), idEquil},
           {N_("&Ensemble..."), idEnsemble},
           {nullptr, 0},
           {N_("&No color"), idNoColor},
           {N_("Si&zes..."), idSizes}}},
         {N_("&View"), {{N_("&Time curves"), idTimeView}, {N_("&Split distribution"), idSplitView}}},
     }},
    {"BOLTZ_MENU",
     {
         {N_("&File"),
          {{N_("&Exit"), idExit},
           {nullptr, 0},
           {N_("&About"), idAbout},
           {nullptr, 0},
           {N_("Save &data..."), idSaveData},
           {N_("&Record..."), idRecord}}},
         {N_("&Simulate"), {{N_("&Start/Resume"), idStart}, {N_("Sto&p"), idStop}, {nullptr, 0}, {N_("Rese&t"), idReset}}},
         {N_("&Options"),
          {{N_("&Select exitation"), idSelect},
           {N_("Show energy &levels"), idLevel},
           {N_("&Motion"), idMotion},
           {N_("&Ensemble..."), idEnsemble},
           {nullptr, 0},
           {N_("&No color"), idNoColor},
           {N_("Si&zes..."), idSizes}}},
         {N_("&View"), {{N_("&Theory curve"), idTheory}, {N_("&Log scale"), idLogScale}}},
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
