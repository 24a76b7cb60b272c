#pragma once

#include "platform/cp_menu.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct MenuResource;

// What both backends keep of a menu, without the toolkit: its entries as the user sees
// them, the state of each item and the table from item id to command. A backend adds
// what shows an item (an action, a page element) and is told when an item's state
// changes.
class MenuTable {
public:
    struct Item {
        std::string popup;  // the popup the item is in; an id in two popups keeps the first
        std::string text;
        bool checkable = false;
        bool enabled = true;
        bool checked = false;  // the check mark as the program set it
    };
    struct Command {
        std::function<void()> fn;
        bool grayWhileRunning = false;
    };

    MenuTable() = default;  // no items
    explicit MenuTable(const MenuResource& resource);

    Item* find(int id);
    const Item* find(int id) const;
    const std::vector<CPMenuEntry>& entries() const { return layout_; }

    // Enables, grays or checks the item; returns it, or none when there is no such item.
    Item* setState(int id, CPMenuItemState state);
    // Gives the item and its entry a new text; returns it, or none.
    Item* setText(int id, const std::string& text);
    bool isEnabled(int id) const;
    // Only an option carries a check mark.
    bool isChecked(int id) const;

    void bind(int id, std::function<void()> fn, bool grayWhileRunning);
    // Runs the command of item id if the item exists, is enabled and has one; a
    // grayWhileRunning command grays the item while it runs and enables it again however
    // it ends. `changed(id)` is told of each change of an item's state.
    bool choose(int id, const std::function<void(int)>& changed);

private:
    std::map<int, Item> items_;
    std::map<int, Command> commands_;
    std::vector<CPMenuEntry> layout_;
};
