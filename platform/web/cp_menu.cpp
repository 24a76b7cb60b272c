/*
 * Keeps a menu's items and states in a MenuTable and sends the page what it has to show. The base
 * constructor registers a handle and creates an empty menu on the page, which CPMenu then fills
 * from the resource along with the table. Later changes go to the table first, and Impl::show
 * passes the item's new state on.
 */
#include "platform/cp_menu.h"

#include "platform/lifecycle_log.h"
#include "platform/menu_table.h"
#include "platform/resource.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_events.h"

#include <cassert>

// The items' states are kept by the table; the page shows them.
struct CPMenuBase::Impl {
    MenuTable table;
    int handle = 0;

    void show(int id)
    {
        if (const MenuTable::Item* item = table.find(id))
            cpweb_menu_set_item(handle, id, item->enabled, item->checked);
    }
};

CPMenuBase::CPMenuBase() : impl_(std::make_unique<Impl>())
{
    impl_->handle = cpweb::addMenu(*this);
    cpweb_menu_create(impl_->handle);
}

CPMenuBase::~CPMenuBase()
{
    cpweb::removeMenu(impl_->handle);
    cpweb_menu_destroy(impl_->handle);
}

void CPMenuBase::setMenuItemState(int id, CPMenuItemState state)
{
    if (impl_->table.setState(id, state)) impl_->show(id);
}

// Only the layout changes: the page keeps the texts it was built with, and the one item
// that changes its text, Record, is grayed in the browser edition.
void CPMenuBase::setMenuItemText(int id, const std::string& text) { impl_->table.setText(id, text); }

std::vector<CPMenuEntry> CPMenuBase::entries() const { return impl_->table.entries(); }

bool CPMenuBase::isItemEnabled(int id) const { return impl_->table.isEnabled(id); }

bool CPMenuBase::isItemChecked(int id) const { return impl_->table.isChecked(id); }

bool CPMenuBase::choose(int id)
{
    Impl* impl = impl_.get();
    // The table calls back with the id of an item to refresh, and the page is updated from there.
    return impl->table.choose(id, [impl](int changed) { impl->show(changed); });
}

namespace {

const MenuResource& knownMenuResource(const char* name)
{
    static const MenuResource none{"", {}};
    const MenuResource* resource = findMenuResource(name);
    assert(resource && "unknown menu resource");
    // Without assertions an unknown name gives an empty menu; `none` is static so that the
    // reference stays valid.
    return resource ? *resource : none;
}

}  // namespace

CPMenu::CPMenu(const char* resourceName) : CPMenu(knownMenuResource(resourceName)) {}

CPMenu::CPMenu(const MenuResource& menu)
{
    lifecycle::created(this, std::string("menu ") + menu.name);
    impl_->table = MenuTable(menu);
    for (const MenuPopupResource& popup : menu.popups) {
        // The calls that add items name no popup, so each popup must be followed directly by its
        // own items.
        cpweb_menu_add_popup(impl_->handle, popup.text);
        // The last argument is 2 for a radio item, 1 for a checkable one and 0 for others; radio
        // wins where both are set.
        for (const MenuItemResource& item : popup.items)
            cpweb_menu_add_item(impl_->handle, item.text, item.id, item.shortcut ? item.shortcut : "",
                                item.radio ? 2 : item.checkable ? 1 : 0);
    }
}

CPMenu::~CPMenu() { lifecycle::destroyed(this); }

void CPMenu::registerMenuItem(int id, std::function<void()> fn, bool grayWhileRunning)
{
    impl_->table.bind(id, std::move(fn), grayWhileRunning);
}
