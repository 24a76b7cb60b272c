#pragma once

#include <functional>
#include <map>

// A menu's items by id and its table from item id to command, for the backends' menus;
// Item is what a backend keeps of each item.
template <class Item>
struct MenuTable {
    struct Command {
        std::function<void()> fn;
        bool grayWhileRunning = false;
    };

    std::map<int, Item> items;
    std::map<int, Command> commands;

    Item* find(int id)
    {
        auto it = items.find(id);
        return it == items.end() ? nullptr : &it->second;
    }

    // Runs the command of item id, if both exist; setEnabled(id, bool) grays the item while
    // a grayWhileRunning command runs, and enables it again however the command ends.
    template <class SetEnabled>
    bool run(int id, SetEnabled setEnabled)
    {
        auto c = commands.find(id);
        if (!find(id) || c == commands.end() || !c->second.fn) return false;
        const Command command = c->second;
        if (command.grayWhileRunning) {
            setEnabled(id, false);
            struct Enable {
                SetEnabled& set;
                int id;
                ~Enable() { set(id, true); }
            } enable{setEnabled, id};
            command.fn();
        } else {
            command.fn();
        }
        return true;
    }
};
