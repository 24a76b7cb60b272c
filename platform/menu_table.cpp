/*
 * Turns a menu resource into two views: a flat list of entries in menu order, and a map from id to
 * the item's state. State changes go through the map, while a new text is written to both.
 * Commands sit in a map of their own, so they can be bound before or after, and choose brings item
 * and command together.
 */
#include "platform/menu_table.h"

#include "platform/resource.h"

MenuTable::MenuTable(const MenuResource& resource)
{
    for (const MenuPopupResource& popup : resource.popups)
        for (const MenuItemResource& item : popup.items) {
            if (!item.text) {
                layout_.push_back({popup.text, "", 0, true});
                continue;
            }
            layout_.push_back({popup.text, item.text, item.id, false, item.shortcut ? item.shortcut : "", item.checkable});
            // emplace leaves an existing id alone: an id in two popups has two entries in layout_
            // but one state, with the first popup's name and text.
            items_.emplace(item.id, Item{popup.text, item.text, item.checkable});
        }
}

MenuTable::Item* MenuTable::find(int id)
{
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

const MenuTable::Item* MenuTable::find(int id) const
{
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

MenuTable::Item* MenuTable::setState(int id, CPMenuItemState state)
{
    Item* item = find(id);
    if (!item) return nullptr;
    switch (state) {
    case CPItemEnabled:
        item->enabled = true;
        break;
    case CPItemDisabled:
    case CPItemGrayed:
        item->enabled = false;
        break;
    case CPItemChecked:
    case CPItemUnchecked:
        // Stored for an item that is not checkable too; isChecked hides it there.
        item->checked = state == CPItemChecked;
        break;
    }
    return item;
}

MenuTable::Item* MenuTable::setText(int id, const std::string& text)
{
    Item* item = find(id);
    if (!item) return nullptr;
    item->text = text;
    // The popup is compared as well, so an id repeated in another popup keeps its text there.
    for (CPMenuEntry& e : layout_)
        if (e.id == id && e.popup == item->popup) e.text = text;
    return item;
}

bool MenuTable::isEnabled(int id) const
{
    const Item* item = find(id);
    return item && item->enabled;
}

bool MenuTable::isChecked(int id) const
{
    const Item* item = find(id);
    return item && item->checkable && item->checked;
}

void MenuTable::bind(int id, std::function<void()> fn, bool grayWhileRunning)
{
    commands_[id] = {std::move(fn), grayWhileRunning};
}

bool MenuTable::choose(int id, const std::function<void(int)>& changed)
{
    Item* item = find(id);
    auto c = commands_.find(id);
    if (!item || !item->enabled || c == commands_.end() || !c->second.fn) return false;
    // A copy: the command may bind the item anew.
    const Command command = c->second;
    if (!command.grayWhileRunning) {
        command.fn();
        return true;
    }
    const auto setEnabled = [&](bool on) {
        if (Item* it = find(id)) {
            it->enabled = on;
            changed(id);
        }
    };
    setEnabled(false);
    // The destructor enables the item on a normal return and on an exception alike, even if the
    // command itself disabled it meanwhile. With the item present, changed is called twice, before
    // and after the command.
    struct Enable {
        const decltype(setEnabled)& set;
        ~Enable() { set(true); }
    } enable{setEnabled};
    command.fn();
    return true;
}
