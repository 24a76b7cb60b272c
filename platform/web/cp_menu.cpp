#include "platform/cp_menu.h"

#include "platform/lifecycle_log.h"
#include "platform/menu_table.h"
#include "platform/resource.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_events.h"

#include <cassert>

namespace {

struct MenuItem {
    bool enabled = true;
    bool checked = false;
};

}  // namespace

struct CPMenuBase::Impl : MenuTable<MenuItem> {
    using Item = MenuItem;

    int handle = 0;
    std::vector<CPMenuEntry> layout;

    void show(int id)
    {
        if (const Item* item = find(id)) cpweb_menu_set_item(handle, id, item->enabled, item->checked);
    }

    void setEnabled(int id, bool enabled)
    {
        if (Item* item = find(id)) {
            item->enabled = enabled;
            show(id);
        }
    }

    bool run(int id)
    {
        return MenuTable::run(id, [this](int item, bool enabled) { setEnabled(item, enabled); });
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
    Impl::Item* item = impl_->find(id);
    if (!item) return;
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
        item->checked = state == CPItemChecked;
        break;
    }
    impl_->show(id);
}

// Only the layout changes: the page keeps the texts it was built with, and the one item
// that changes its text, Record, is grayed in the browser edition.
void CPMenuBase::setMenuItemText(int id, const std::string& text)
{
    for (CPMenuEntry& e : impl_->layout)
        if (e.id == id && !e.separator) e.text = text;
}

std::vector<CPMenuEntry> CPMenuBase::entries() const { return impl_->layout; }

bool CPMenuBase::isItemEnabled(int id) const
{
    const Impl::Item* item = impl_->find(id);
    return item && item->enabled;
}

bool CPMenuBase::isItemChecked(int id) const
{
    const Impl::Item* item = impl_->find(id);
    return item && item->checked;
}

bool CPMenuBase::choose(int id)
{
    const Impl::Item* item = impl_->find(id);
    if (!item || !item->enabled) return false;
    return impl_->run(id);
}


namespace {

const MenuResource& knownMenuResource(const char* name)
{
    static const MenuResource none{"", {}};
    const MenuResource* resource = findMenuResource(name);
    assert(resource && "unknown menu resource");
    return resource ? *resource : none;
}

}  // namespace

CPMenu::CPMenu(const char* resourceName) : CPMenu(knownMenuResource(resourceName)) {}

CPMenu::CPMenu(const MenuResource& menu)
{
    lifecycle::created(this, std::string("menu ") + menu.name);
    const MenuResource* resource = &menu;
    Impl* impl = impl_.get();
    for (const MenuPopupResource& popup : resource->popups) {
        cpweb_menu_add_popup(impl->handle, popup.text);
        for (const MenuItemResource& item : popup.items) {
            cpweb_menu_add_item(impl->handle, item.text, item.id, item.shortcut ? item.shortcut : "", item.checkable);
            if (!item.text) {
                impl->layout.push_back({popup.text, "", 0, true});
                continue;
            }
            impl->layout.push_back({popup.text, item.text, item.id, false, item.shortcut ? item.shortcut : "", item.checkable});
            impl->items.emplace(item.id, Impl::Item{});
        }
    }
}

CPMenu::~CPMenu() { lifecycle::destroyed(this); }

void CPMenu::registerMenuItem(int id, std::function<void()> fn, bool grayWhileRunning)
{
    impl_->commands[id] = {std::move(fn), grayWhileRunning};
}
