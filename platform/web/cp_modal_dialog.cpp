/*
 * Builds a dialog on the page from a named resource and holds the program in showModal until a
 * button is accepted. The page's button presses reach the handler registered in the constructor,
 * which asks acceptButton and, if it agrees, stores the result and clears `open`; that ends the
 * waiting loop. Texts the user cannot edit are answered from a copy kept here, while an edit field
 * is read from the page each time.
 */
#include "platform/cp_modal_dialog.h"

#include "platform/cp_post.h"
#include "platform/cp_window_base.h"
#include "platform/resource.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_dialog.h"
#include "platform/web/web_events.h"
#include "platform/web/web_window.h"

#include <cassert>
#include <cstdlib>
#include <map>

namespace {

constexpr int idCancel = 2;

std::function<void(CPModalDialog&)> showHook;

// Lets dialogHandle find a dialog's handle from outside the class, without access to its Impl.
std::map<const CPModalDialog*, int>& handles()
{
    static std::map<const CPModalDialog*, int> h;
    return h;
}

// The page receives these numbers as control kinds, so both sides must agree on them.
int kindCode(ControlKind kind)
{
    switch (kind) {
    case ControlKind::StaticText: return 0;
    case ControlKind::EditField: return 1;
    case ControlKind::PushButton: return 2;
    case ControlKind::DefaultPushButton: return 3;
    case ControlKind::Icon: return 4;
    }
    return 0;
}

}  // namespace

struct CPModalDialog::Impl {
    std::string name;
    const DialogResource* resource = nullptr;
    int handle = 0;
    std::string title;
    std::map<int, ControlKind> kinds;
    std::map<int, std::string> texts;  // of the controls the user cannot edit
    bool open = false;
    int result = idCancel;
    int fontPixels = 0;
    bool centred = false;
    int centreX = 0, centreY = 0;
    // Sends font and position together, so setFontPixels and centreAt can be called in either
    // order and neither undoes the other.
    void layOut() const { cpweb_dialog_layout(handle, fontPixels, centred, centreX, centreY); }
};

CPModalDialog::CPModalDialog(const char* resourceName) : impl_(std::make_unique<Impl>())
{
    impl_->name = resourceName;
    const DialogResource* r = findDialogResource(resourceName);
    assert(r && "unknown dialog resource");
    impl_->resource = r;
    // Escape and the title bar's close button count as Cancel (the page sends 2).
    impl_->handle = cpweb::addDialog([this](int id) {
        // `open` is tested first: a press that arrives before the dialog is shown, or after
        // another was accepted, never reaches acceptButton.
        if (impl_->open && acceptButton(id)) {
            impl_->result = id;
            impl_->open = false;
        }
    });
    handles()[this] = impl_->handle;
    // Without assertions an unknown name leaves a dialog without controls.
    if (!r) return;
    impl_->title = r->title ? r->title : "";
    cpweb_dialog_create(impl_->handle, impl_->title.c_str(), r->titleBar, r->systemMenu, r->fontFace, r->fontPoints,
                        r->x, r->y, r->width, r->height);
    for (const ControlResource& c : r->controls) {
        // One bit for each property: a centred bold control has 1 + 4 = 5.
        const int flags = (c.centered ? 1 : 0) | (c.border ? 2 : 0) | (c.bold ? 4 : 0);
        cpweb_dialog_add_control(impl_->handle, kindCode(c.kind), c.id, c.text ? c.text : "", c.x, c.y, c.width,
                                 c.height, flags);
        impl_->kinds[c.id] = c.kind;
        impl_->texts[c.id] = c.text ? c.text : "";
    }
}

CPModalDialog::~CPModalDialog()
{
    cpweb::removeDialog(impl_->handle);
    cpweb_dialog_destroy(impl_->handle);
    handles().erase(this);
}

int CPModalDialog::showModal(CPWindowBase* parent)
{
    impl_->open = true;
    // Reset at each showing, so an earlier answer is not returned again.
    impl_->result = idCancel;
    cpweb_dialog_show(impl_->handle, cpweb::windowHandle(parent));
    if (showHook) {
        auto hook = showHook;
        // Posted rather than called, so that the hook runs once the dialog is waiting and can
        // press its buttons. The copy keeps this hook even if another is set meanwhile.
        cppost::runLater(0, [this, hook] { hook(*this); });
    }
    // The program waits here, as in any modal dialog, while the page handles the user.
    cpweb::dispatchPending();
    // What was already pending has been dispatched and may have closed the dialog; then no suspend
    // is needed. Otherwise each pass lets the page run and handles what came in.
    while (impl_->open) {
        cpweb::suspend(-1);
        cpweb::dispatchPending();
    }
    cpweb_dialog_hide(impl_->handle);
    return impl_->result;
}

void CPModalDialog::setFontPixels(int pixels)
{
    impl_->fontPixels = pixels;
    impl_->layOut();
}

void CPModalDialog::centreAt(int x, int y)
{
    impl_->centred = true;
    impl_->centreX = x;
    impl_->centreY = y;
    impl_->layOut();
}

std::string CPModalDialog::title() const { return impl_->title; }

void CPModalDialog::setTitle(const std::string& title)
{
    impl_->title = title;
    cpweb_dialog_set_title(impl_->handle, title.c_str());
}

std::string CPModalDialog::controlText(int id) const
{
    auto kind = impl_->kinds.find(id);
    if (kind == impl_->kinds.end()) return {};
    if (kind->second != ControlKind::EditField) return impl_->texts[id];
    char* text = cpweb_dialog_text(impl_->handle, id);
    std::string s = text;
    // The buffer from the page belongs to the caller and is freed once copied.
    std::free(text);
    return s;
}

void CPModalDialog::setControlText(int id, const std::string& text)
{
    if (!impl_->kinds.count(id)) return;
    // For an edit field this copy is not read back: controlText asks the page.
    impl_->texts[id] = text;
    cpweb_dialog_set_text(impl_->handle, id, text.c_str());
}

void CPModalDialog::setShowHookForTests(std::function<void(CPModalDialog&)> hook) { showHook = std::move(hook); }

void CPModalDialog::pressButton(int id)
{
    auto kind = impl_->kinds.find(id);
    if (kind == impl_->kinds.end()) return;
    // Unlike the page's Escape, which sends 2 by itself, this needs a push button with that id in
    // the dialog.
    if (kind->second != ControlKind::PushButton && kind->second != ControlKind::DefaultPushButton) return;
    if (impl_->open && acceptButton(id)) {
        impl_->result = id;
        impl_->open = false;
    }
}

const std::string& CPModalDialog::resourceName() const { return impl_->name; }
// A subclass that returns false keeps the dialog open.
bool CPModalDialog::acceptButton(int) { return true; }

namespace cpweb {
int dialogHandle(const CPModalDialog& dialog)
{
    // The base constructor has already registered the dialog, so a subclass may ask for the handle
    // in its own constructor.
    auto it = handles().find(&dialog);
    return it == handles().end() ? 0 : it->second;
}
}  // namespace cpweb
