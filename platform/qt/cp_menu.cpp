#include "platform/cp_menu.h"

#include "platform/cp_application.h"
#include "platform/lifecycle_log.h"
#include "platform/menu_table.h"
#include "platform/resource.h"
#include "platform/qt/qt_access.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>

#include <cassert>

// The items' states are kept by the table; an item's action, if any, shows them. A run
// without windows (an export) builds no popups and no actions.
struct CPMenuBase::Impl {
    MenuTable table;
    std::map<int, QAction*> actions;
    std::vector<std::unique_ptr<QMenu>> popups;

    void show(int id)
    {
        auto a = actions.find(id);
        const MenuTable::Item* item = table.find(id);
        if (a == actions.end() || !item) return;
        a->second->setEnabled(item->enabled);
        a->second->setChecked(item->checked);
        a->second->setText(QString::fromStdString(item->text));
    }

    bool choose(int id)
    {
        return table.choose(id, [this](int changed) { show(changed); });
    }
};

CPMenuBase::CPMenuBase() : impl_(std::make_unique<Impl>()) {}
CPMenuBase::~CPMenuBase() = default;

void CPMenuBase::setMenuItemState(int id, CPMenuItemState state)
{
    if (impl_->table.setState(id, state)) impl_->show(id);
}

void CPMenuBase::setMenuItemText(int id, const std::string& text)
{
    if (impl_->table.setText(id, text)) impl_->show(id);
}

std::vector<CPMenuEntry> CPMenuBase::entries() const { return impl_->table.entries(); }

bool CPMenuBase::isItemEnabled(int id) const { return impl_->table.isEnabled(id); }

bool CPMenuBase::isItemChecked(int id) const { return impl_->table.isChecked(id); }

bool CPMenuBase::choose(int id) { return impl_->choose(id); }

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
    impl_->table = MenuTable(menu);
    if (CPApplication::windowless()) return;
    Impl* impl = impl_.get();
    for (const MenuPopupResource& popup : menu.popups) {
        auto qmenu = std::make_unique<QMenu>(QString::fromUtf8(popup.text));
        QActionGroup* choice = nullptr;  // the exclusive choice being filled
        for (const MenuItemResource& item : popup.items) {
            if (!item.text || !item.radio) choice = nullptr;
            if (!item.text) {
                qmenu->addSeparator();
                continue;
            }
            QAction* action = qmenu->addAction(QString::fromUtf8(item.text));
            // Only an option shows a check box; a command shows none, checked or not. One
            // of an exclusive choice shows a radio mark.
            action->setCheckable(item.checkable || item.radio);
            if (item.radio) {
                if (!choice) choice = new QActionGroup(qmenu.get());
                choice->addAction(action);
            }
            if (item.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            // An id in two popups keeps the first one's action, as the items keep the first entry.
            const MenuTable::Item* it = impl->table.find(item.id);
            if (it && it->popup == popup.text) impl->actions.emplace(item.id, action);
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, action, [impl, action, id] {
                // Triggering toggles a checkable action; the mark is the program's to set.
                if (const MenuTable::Item* it = impl->table.find(id)) action->setChecked(it->checked);
                impl->choose(id);
            });
        }
        impl->popups.push_back(std::move(qmenu));
    }
}

CPMenu::~CPMenu() { lifecycle::destroyed(this); }

void CPMenu::registerMenuItem(int id, std::function<void()> fn, bool grayWhileRunning)
{
    impl_->table.bind(id, std::move(fn), grayWhileRunning);
}
