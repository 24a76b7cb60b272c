#include "platform/resource.h"
#include "resources/in_language.h"

#include <array>

namespace {

using enum ControlKind;

const std::array<DialogResource, 4> dialogs{{
    {.name = "EQUILBOX",
     .title = N_("Equilibrium now"),
     .titleBar = true,
     .systemMenu = false,
     .fontFace = "MS Sans Serif",
     .fontPoints = 8,
     .x = 17, .y = 30, .width = 64, .height = 29,
     .controls = {
         {.kind = DefaultPushButton, .id = 1, .text = N_("Continue>"), .x = 10, .y = 10, .width = 45, .height = 14},
     }},
    // The notice on screens above 1024x768: one line over the System window, in the text
    // size of the Results window (CPModalDialog::setFontPixels), saying what it means.
    {.name = "EQUILBANNER",
     .title = N_("Equilibrium now"),  // the window's name; it has no title bar
     .titleBar = false,
     .systemMenu = false,
     .fontFace = "MS Sans Serif",
     .fontPoints = 8,
     .x = 0, .y = 0, .width = 360, .height = 16,
     .controls = {
         {.kind = StaticText, .id = 13003, .text = N_("Equilibrium now: the split of the quanta with the largest total entropy"),
          .x = 6, .y = 4, .width = 290, .height = 9, .centered = true},
         {.kind = DefaultPushButton, .id = 1, .text = N_("Continue>"), .x = 302, .y = 2, .width = 52, .height = 12},
     }},
    {.name = "ABOUT_DIALOG",
     .title = N_("About Entropy Simulation"),
     .titleBar = true,
     .systemMenu = true,
     .fontFace = "MS Sans Serif",
     .fontPoints = 8,
     .x = 71, .y = 42, .width = 150, .height = 161,
     .controls = {
         {.kind = Icon, .id = -1, .text = "", .x = 8, .y = 6, .width = 24, .height = 24},
         {.kind = StaticText, .id = -1, .text = "Entropy Simulation", .x = 38, .y = 8, .width = 106, .height = 10,
          .bold = true},
         // The version line, the description and where the guide is come from the build
         // (app/about.cpp).
         {.kind = StaticText, .id = aboutVersionId, .text = "", .x = 38, .y = 19, .width = 106, .height = 18},
         {.kind = StaticText, .id = aboutDescriptionId, .text = "", .x = 8, .y = 40, .width = 136, .height = 96},
         {.kind = DefaultPushButton, .id = 1, .text = N_("OK"), .x = 50, .y = 141, .width = 50, .height = 14},
     }},
    {.name = "CP_INPUTDIALOG",
     .title = N_("Input"),
     .titleBar = true,
     .systemMenu = true,
     .fontFace = "MS Sans Serif",
     .fontPoints = 8,
     .x = 51, .y = 64, .width = 194, .height = 119,
     .controls = {
         // Room for four lines: a prompt of three and the range after an OK outside it.
         {.kind = StaticText, .id = 13002, .text = "", .x = 20, .y = 20, .width = 156, .height = 36},
         {.kind = EditField, .id = 13001, .text = "", .x = 19, .y = 58, .width = 156, .height = 12,
          .border = true},
         {.kind = PushButton, .id = 1, .text = N_("OK"), .x = 33, .y = 91, .width = 50, .height = 14},
         {.kind = PushButton, .id = 2, .text = N_("Cancel"), .x = 110, .y = 90, .width = 50, .height = 14},
     }},
}};

}  // namespace

const DialogResource* findDialogResource(std::string_view name)
{
    for (const DialogResource& d : dialogs)
        if (name == d.name)
            return inCurrentLanguage(d, [](DialogResource& r) {
                r.title = tr(r.title);
                for (ControlResource& control : r.controls) control.text = tr(control.text);
            });
    return nullptr;
}
