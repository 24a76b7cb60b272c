#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Item states for setMenuItemState.
enum CPMenuItemState {
    CPItemEnabled = 0,
    CPItemDisabled = 1,
    CPItemGrayed = 2,
    CPItemChecked = 3,
    CPItemUnchecked = 4,
};

// One entry of a menu, as a user sees it.
struct CPMenuEntry {
    std::string popup;  // the popup's text, with its "&"
    std::string text;   // the item's text, with its "&"; empty for a separator
    int id = 0;         // 0 for a separator
    bool separator = false;
    std::string shortcut;    // the key that chooses the item while it is enabled
    bool checkable = false;  // an option, which shows a check mark when set
    friend bool operator==(const CPMenuEntry&, const CPMenuEntry&) = default;
};

struct MenuResource;

class CPMenuBase {
public:
    virtual ~CPMenuBase();
    CPMenuBase(const CPMenuBase&) = delete;
    CPMenuBase& operator=(const CPMenuBase&) = delete;

    // Enables, grays or checks the item; visible at once. Disabled and grayed look alike.
    void setMenuItemState(int id, CPMenuItemState state);
    // Gives the item a new text, with its "&"; visible at once.
    void setMenuItemText(int id, const std::string& text);

    // What the user sees.
    std::vector<CPMenuEntry> entries() const;
    bool isItemEnabled(int id) const;
    bool isItemChecked(int id) const;
    // Chooses the item as the user would: runs its command if the item exists and is
    // enabled. Returns whether it ran.
    bool choose(int id);

protected:
    CPMenuBase();
    friend struct CPToolkitAccess;  // the backend's own objects behind it
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A menu built from a menu resource, with its own table from item id to command.
class CPMenu : public CPMenuBase {
public:
    explicit CPMenu(const char* resourceName);
    // A menu from a resource the program put together, in the language it is shown in.
    explicit CPMenu(const MenuResource& resource);
    ~CPMenu() override;

    // Binds fn to item id of this menu. With grayWhileRunning the item is grayed while
    // fn runs and enabled again afterwards.
    void registerMenuItem(int id, std::function<void()> fn, bool grayWhileRunning);
};
