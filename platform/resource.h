#pragma once

#include <string_view>
#include <vector>

// Menu and dialog resources: the definitions in resources/, looked up by name.

struct MenuItemResource {
    const char* text;  // nullptr for a separator
    int id;
    const char* shortcut = nullptr;  // as the menu shows it: "Ctrl+Q", "Space", "F1"
    bool checkable = false;          // an option that carries a check mark
    // One of an exclusive choice: the checkable items next to each other with this flag
    // show a radio mark, one of them set.
    bool radio = false;
};

struct MenuPopupResource {
    const char* text;
    std::vector<MenuItemResource> items;
};

struct MenuResource {
    const char* name;
    std::vector<MenuPopupResource> popups;
};

// Icon: the program's icon, scaled to the control's box.
enum class ControlKind { StaticText, EditField, PushButton, DefaultPushButton, Icon };

struct ControlResource {
    ControlKind kind;
    int id;
    const char* text;  // "\n" breaks lines
    int x, y, width, height;  // dialog units
    bool centered = false;  // static texts; left-aligned otherwise
    bool bold = false;      // static texts
    bool border = false;    // edit fields
};

struct DialogResource {
    const char* name;
    const char* title;  // nullptr: no title bar
    bool titleBar;
    bool systemMenu;
    const char* fontFace;
    int fontPoints;
    int x, y, width, height;  // dialog units, relative to the parent's client area
    std::vector<ControlResource> controls;
};

// The About box's texts that the program fills in.
enum : int { aboutDescriptionId = 201, aboutVersionId = 203 };

const MenuResource* findMenuResource(std::string_view name);
const DialogResource* findDialogResource(std::string_view name);
