#include "platform/cp_menu.h"

#include "platform/cp_application.h"
#include "platform/lifecycle_log.h"
#include "platform/menu_table.h"
#include "platform/resource.h"
#include "platform/qt/qt_access.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <cassert>

namespace {

// The item's state is kept here; its action, if any, shows it. A run without windows
// (an export) builds no popups and no actions.
struct MenuItem {
    QAction* action = nullptr;
    std::string popup;
    std::string text;
    bool checkable = false;
    bool enabled = true;
    bool checked = false;  // the check mark as the program set it

    void setEnabled(bool on)
    {
        enabled = on;
        if (action) action->setEnabled(on);
    }
};

}  // namespace

struct CPMenuBase::Impl : MenuTable<MenuItem> {
    using Item = MenuItem;

    std::vector<std::unique_ptr<QMenu>> popups;
    std::vector<CPMenuEntry> layout;

    bool run(int id)
    {
        return MenuTable::run(id, [this](int item, bool enabled) {
            if (Item* it = find(item)) it->setEnabled(enabled);
        });
    }
};

CPMenuBase::CPMenuBase() : impl_(std::make_unique<Impl>()) {}
CPMenuBase::~CPMenuBase() = default;

void CPMenuBase::setMenuItemState(int id, CPMenuItemState state)
{
    Impl::Item* item = impl_->find(id);
    if (!item) return;
    switch (state) {
    case CPItemEnabled:
        item->setEnabled(true);
        break;
    case CPItemDisabled:
    case CPItemGrayed:
        item->setEnabled(false);
        break;
    case CPItemChecked:
    case CPItemUnchecked:
        item->checked = state == CPItemChecked;
        if (item->action) item->action->setChecked(item->checked);
        break;
    }
}

void CPMenuBase::setMenuItemText(int id, const std::string& text)
{
    Impl::Item* item = impl_->find(id);
    if (!item) return;
    item->text = text;
    if (item->action) item->action->setText(QString::fromStdString(text));
    for (CPMenuEntry& e : impl_->layout)
        if (e.id == id && e.popup == item->popup) e.text = text;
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
    // Only an option carries a check mark.
    return item && item->checkable && item->checked;
}

bool CPMenuBase::choose(int id)
{
    const Impl::Item* item = impl_->find(id);
    if (!item || !item->enabled) return false;
    return impl_->run(id);
}

std::vector<QMenu*> CPToolkitAccess::popups(const CPMenuBase& menu)
{
    std::vector<QMenu*> result;
    for (const auto& p : menu.impl_->popups) result.push_back(p.get());
    return result;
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
    const bool shown = !CPApplication::windowless();
    for (const MenuPopupResource& popup : resource->popups) {
        for (const MenuItemResource& item : popup.items) {
            if (!item.text) {
                impl->layout.push_back({popup.text, "", 0, true});
                continue;
            }
            impl->layout.push_back({popup.text, item.text, item.id, false, item.shortcut ? item.shortcut : "",
                                    item.checkable});
            impl->items.emplace(item.id, Impl::Item{nullptr, popup.text, item.text, item.checkable});
        }
        if (!shown) continue;
        auto menu = std::make_unique<QMenu>(QString::fromUtf8(popup.text));
        for (const MenuItemResource& item : popup.items) {
            if (!item.text) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf8(item.text));
            // Only an option shows a check box; a command shows none, checked or not.
            action->setCheckable(item.checkable);
            if (item.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            // An id in two popups keeps the first one's action, as the items keep the first entry.
            if (Impl::Item* it = impl->find(item.id); it && !it->action && it->popup == popup.text) it->action = action;
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, action, [impl, action, id] {
                // Triggering toggles a checkable action; the mark is the program's to set.
                if (Impl::Item* it = impl->find(id)) action->setChecked(it->checked);
                impl->run(id);
            });
        }
        impl->popups.push_back(std::move(menu));
    }
}

CPMenu::~CPMenu() { lifecycle::destroyed(this); }

void CPMenu::registerMenuItem(int id, std::function<void()> fn, bool grayWhileRunning)
{
    impl_->commands[id] = {std::move(fn), grayWhileRunning};
}
