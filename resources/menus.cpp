#include "platform/resource.h"

#include <array>

namespace {

const std::array<MenuResource, 3> menus{{
    {"SETUP_MENU",
     {
         {"&Select", {{"&Entropy simulation", 110}, {"&Boltzman distribution", 111}}},
     }},
    {"KELVO_MENU",
     {
         {"&File", {{"&Exit", 101}, {nullptr, 0}, {"&About", 109}}},
         {"&Simulate", {{"&Start/Resume", 106}, {"Sto&p", 103}, {nullptr, 0}, {"Rese&t", 108}}},
         {"&Options",
          {{"&Demon", 104}, {"&Motion", 105}, {"&Stop at equil.", 110}, {nullptr, 0}, {"&No color", 102}}},
     }},
    {"BOLTZ_MENU",
     {
         {"&File", {{"&Exit", 101}, {nullptr, 0}, {"&About", 109}}},
         {"&Simulate", {{"&Start/Resume", 106}, {"Sto&p", 103}, {nullptr, 0}, {"Rese&t", 108}}},
         {"&Options",
          {{"&Select exitation", 112},
           {"Show energy &levels", 104},
           {"&Motion", 105},
           {nullptr, 0},
           {"&No color", 102}}},
     }},
}};

}  // namespace

const MenuResource* findMenuResource(std::string_view name)
{
    for (const MenuResource& m : menus)
        if (name == m.name) return &m;
    return nullptr;
}
