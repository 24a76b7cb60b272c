#include "platform/cp_modal_dialog.h"

#include "platform/cp_window_base.h"
#include "platform/qt/qt_dialog_caption.h"
#include "platform/qt/qt_dialog_units.h"
#include "platform/qt/qt_window_hints.h"
#include "platform/resource.h"
#include "platform/qt/qt_access.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cassert>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int idCancel = 2;

std::function<void(CPModalDialog&)> showHook;

// Escape and the title bar's close button reach reject(): they count as Cancel.
class QtModalDialog : public QDialog {
public:
    std::function<void(int)> onButton;

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // Ours are written before the window is mapped (showModal), so that the window
        // manager reads them as it takes the window in; written again once Qt has had its
        // say on the mapped window.
        QTimer::singleShot(0, this, [this] { keepDecorationsToFlags(*this); });
    }

public:
    void reject() override
    {
        if (onButton) onButton(idCancel);
    }
};

struct Control {
    int id;
    ControlKind kind;
    QWidget* widget;
};

// A dialog with a title bar of its own (QtDialogCaption) asks the window system for none.
bool ownCaption(const DialogResource& r) { return r.titleBar && QtDialogCaption::used(); }

Qt::WindowFlags flagsFor(const DialogResource& r)
{
    if (!r.titleBar || ownCaption(r)) return Qt::Dialog | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (r.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

// A title bar shows the window's icon and the title in a bold face, and some window managers
// (openbox) add their three buttons whatever the window asks for: a dialog is made wide
// enough for its whole title beside them.
int titleWidth(const DialogResource& r, const QFont& font)
{
    if (!r.titleBar || !r.title) return 0;
    if (ownCaption(r)) {
        QFont bold = font;
        bold.setBold(true);
        return QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(r.title)) + 2 * QtDialogCaption::heightFor(font) + 8;
    }
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    constexpr int iconButtonsAndMargins = 120;
    return QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(r.title)) + iconButtonsAndMargins;
}

// The widget whose top-left corner is the origin of a window's client area.
QWidget* clientOf(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub->widget() ? sub->widget() : sub;
    if (auto* main = qobject_cast<QMainWindow*>(w)) return main->centralWidget() ? main->centralWidget() : main;
    return w;
}


// A dialog's widgets, built from its resource.
struct BuiltDialog {
    std::unique_ptr<QtModalDialog> dialog;
    std::vector<Control> controls;
};

std::unique_ptr<BuiltDialog> build(const DialogResource& r, int fontPixels)
{
    auto built = std::make_unique<BuiltDialog>();
    built->dialog = std::make_unique<QtModalDialog>();
    QtModalDialog* dialog = built->dialog.get();
    QFont font = QtDialogUnits::dialogFont(r.fontFace, r.fontPoints);
    if (fontPixels > 0) font.setPixelSize(fontPixels);
    const QtDialogUnits units(font);
    dialog->setFont(font);
    dialog->setWindowFlags(flagsFor(r));
    // The controls stand below a title bar of the dialog's own.
    const int top = ownCaption(r) ? QtDialogCaption::heightFor(font) + 1 : 0;
    dialog->setFixedSize(std::max(units.toPixelsX(r.width), titleWidth(r, font)), units.toPixelsY(r.height) + top);

    if (!r.titleBar || ownCaption(r)) {
        auto* border = new QFrame(dialog);
        border->setFrameStyle(QFrame::Box | QFrame::Plain);
        border->setLineWidth(1);
        border->setGeometry(0, 0, dialog->width(), dialog->height());
    }
    if (ownCaption(r)) {
        auto* caption = new QtDialogCaption(dialog, r.systemMenu, [dialog] { dialog->reject(); });
        caption->setGeometry(1, 1, dialog->width() - 2, top - 1);
    }

    for (const ControlResource& c : r.controls) {
        QWidget* w = nullptr;
        switch (c.kind) {
        case ControlKind::StaticText: {
            auto* label = new QLabel(dialog);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment((c.centered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
            if (c.bold) {
                QFont f = label->font();
                f.setBold(true);
                label->setFont(f);
            }
            w = label;
            break;
        }
        case ControlKind::Icon: {
            auto* label = new QLabel(dialog);
            const QRect box = units.toPixels(c.x, c.y, c.width, c.height);
            const int side = std::min(box.width(), box.height());
            label->setPixmap(QApplication::windowIcon().pixmap(QSize(side, side), dialog->devicePixelRatioF()));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = label;
            break;
        }
        case ControlKind::EditField: {
            auto* edit = new QLineEdit(dialog);
            edit->setFrame(c.border);
            w = edit;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton: {
            auto* button = new QPushButton(dialog);
            button->setDefault(c.kind == ControlKind::DefaultPushButton);
            const int id = c.id;
            QObject::connect(button, &QPushButton::clicked, dialog, [dialog, id] {
                if (dialog->onButton) dialog->onButton(id);
            });
            w = button;
            break;
        }
        }
        w->setGeometry(units.toPixels(c.x, c.y, c.width, c.height).translated(0, top));
        built->controls.push_back({c.id, c.kind, w});
    }
    return built;
}

// The texts of the resource, as a dialog shows them before the program changes any.
void showResourceTexts(BuiltDialog& built, const DialogResource& r)
{
    built.dialog->setWindowTitle(QString::fromUtf8(r.title ? r.title : ""));
    for (std::size_t i = 0; i < r.controls.size() && i < built.controls.size(); ++i) {
        const QString text = QString::fromUtf8(r.controls[i].text ? r.controls[i].text : "");
        QWidget* w = built.controls[i].widget;
        if (r.controls[i].kind == ControlKind::Icon) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(text);
        else if (auto* button = qobject_cast<QPushButton*>(w)) button->setText(text);
    }
}

// Built dialogs that no dialog object uses now, by resource. A dialog object takes its
// widgets from here and gives them back when it ends: the style caches pictures of
// buttons and fields under keys made from each widget's palette, and new widgets every
// time filled that cache with entries never used again (about 17 KB a showing).
std::map<std::string, std::vector<std::unique_ptr<BuiltDialog>>>& unusedDialogs()
{
    static std::map<std::string, std::vector<std::unique_ptr<BuiltDialog>>> pool;
    return pool;
}

}  // namespace

struct CPModalDialog::Impl {
    std::string name;
    const DialogResource* resource = nullptr;
    std::unique_ptr<BuiltDialog> built;
    int fontPixels = 0;  // 0: the resource's points
    std::optional<QPoint> centre;

    // The pool keeps dialogs by resource and font.
    std::string poolKey() const { return fontPixels > 0 ? name + "@" + std::to_string(fontPixels) : name; }
    void take()
    {
        if (auto& unused = unusedDialogs()[poolKey()]; !unused.empty()) {
            built = std::move(unused.back());
            unused.pop_back();
        } else {
            built = build(*resource, fontPixels);
        }
        showResourceTexts(*built, *resource);
    }
    void giveBack()
    {
        built->dialog->onButton = nullptr;
        built->dialog->hide();
        unusedDialogs()[poolKey()].push_back(std::move(built));
    }

    const Control* find(int id) const
    {
        for (const Control& c : built->controls)
            if (c.id == id) return &c;
        return nullptr;
    }
};

CPModalDialog::CPModalDialog(const char* resourceName) : impl_(std::make_unique<Impl>())
{
    impl_->name = resourceName;
    const DialogResource* r = findDialogResource(resourceName);
    assert(r && "unknown dialog resource");
    impl_->resource = r;
    if (!r) {
        impl_->built = std::make_unique<BuiltDialog>();
        impl_->built->dialog = std::make_unique<QtModalDialog>();
    } else {
        impl_->take();
    }
    listen();
}

void CPModalDialog::listen()
{
    impl_->built->dialog->onButton = [this](int id) {
        if (acceptButton(id)) impl_->built->dialog->done(id);
    };
}

CPModalDialog::~CPModalDialog()
{
    if (!impl_->resource) {
        impl_->built->dialog->onButton = nullptr;
        return;
    }
    impl_->giveBack();
}

void CPModalDialog::setFontPixels(int pixels)
{
    if (!impl_->resource || pixels == impl_->fontPixels) return;
    // The texts the program set go with the widgets: only the resource's are known.
    impl_->giveBack();
    impl_->fontPixels = pixels;
    impl_->take();
    listen();
}

void CPModalDialog::centreAt(int x, int y) { impl_->centre = QPoint(x, y); }

void CPModalDialog::dropUnusedDialogs() { unusedDialogs().clear(); }

int CPModalDialog::showModal(CPWindowBase* parent)
{
    QtModalDialog* dialog = impl_->built->dialog.get();
    QWidget* owner = parent ? qtWidget(*parent) : nullptr;
    // The dialog stays a window of its own and is only kept above the owner's window:
    // taking it in as a child would make a new native window at every showing, and the
    // window system's bookkeeping of each one stays behind.
    dialog->winId();
    keepDecorationsToFlags(*dialog);
    QWindow* window = dialog->windowHandle();
    if (owner) {
        owner->window()->winId();
        if (window) window->setTransientParent(owner->window()->windowHandle());
        const QPoint origin = clientOf(owner)->mapToGlobal(QPoint(0, 0));
        if (impl_->centre) {
            dialog->move(origin + *impl_->centre - QPoint(dialog->width() / 2, dialog->height() / 2));
        } else if (impl_->resource) {
            const QtDialogUnits units(dialog->font());
            dialog->move(origin + QPoint(units.toPixelsX(impl_->resource->x), units.toPixelsY(impl_->resource->y)));
        }
    }
    if (showHook) {
        auto hook = showHook;
        QTimer::singleShot(0, dialog, [this, hook] { hook(*this); });
    }
    const int result = dialog->exec();
    if (window) window->setTransientParent(nullptr);
    return result == QDialog::Rejected ? idCancel : result;
}

std::string CPModalDialog::title() const { return impl_->built->dialog->windowTitle().toStdString(); }

void CPModalDialog::setTitle(const std::string& title)
{
    impl_->built->dialog->setWindowTitle(QString::fromStdString(title));
}

std::string CPModalDialog::controlText(int id) const
{
    const Control* c = impl_->find(id);
    if (!c) return {};
    if (auto* label = qobject_cast<QLabel*>(c->widget)) return label->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) return edit->text().toStdString();
    if (auto* button = qobject_cast<QPushButton*>(c->widget)) return button->text().toStdString();
    return {};
}

void CPModalDialog::setControlText(int id, const std::string& text)
{
    const Control* c = impl_->find(id);
    if (!c) return;
    const QString s = QString::fromStdString(text);
    if (auto* label = qobject_cast<QLabel*>(c->widget)) label->setText(s);
    else if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) edit->setText(s);
    else if (auto* button = qobject_cast<QPushButton*>(c->widget)) button->setText(s);
}

void CPModalDialog::setShowHookForTests(std::function<void(CPModalDialog&)> hook) { showHook = std::move(hook); }

void CPModalDialog::pressButton(int id)
{
    const Control* c = impl_->find(id);
    if (!c) return;
    if (auto* button = qobject_cast<QPushButton*>(c->widget)) button->click();
}

const std::string& CPModalDialog::resourceName() const { return impl_->name; }

QDialog* CPToolkitAccess::dialog(const CPModalDialog& dialog) { return dialog.impl_->built->dialog.get(); }

QWidget* CPToolkitAccess::control(const CPModalDialog& dialog, int id)
{
    const Control* c = dialog.impl_->find(id);
    return c ? c->widget : nullptr;
}

bool CPModalDialog::acceptButton(int) { return true; }
