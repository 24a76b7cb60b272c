#include "platform/cp_modal_dialog.h"

#include "platform/cp_window_base.h"
#include "platform/qt/qt_dialog_units.h"
#include "platform/resource.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <cassert>

namespace {

constexpr int idCancel = 2;

std::function<void(CPModalDialog&)> showHook;

// Escape and the title bar's close button reach reject(): they count as Cancel.
class QtModalDialog : public QDialog {
public:
    std::function<void(int)> onButton;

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

Qt::WindowFlags flagsFor(const DialogResource& r)
{
    if (!r.titleBar) return Qt::Dialog | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (r.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

// The widget whose top-left corner is the origin of a window's client area.
QWidget* clientOf(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub->widget() ? sub->widget() : sub;
    if (auto* main = qobject_cast<QMainWindow*>(w)) return main->centralWidget() ? main->centralWidget() : main;
    return w;
}

}  // namespace

struct CPModalDialog::Impl {
    std::string name;
    const DialogResource* resource = nullptr;
    std::unique_ptr<QtModalDialog> dialog;
    std::vector<Control> controls;

    const Control* find(int id) const
    {
        for (const Control& c : controls)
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
    impl_->dialog = std::make_unique<QtModalDialog>();
    QtModalDialog* dialog = impl_->dialog.get();
    if (!r) return;

    const QFont font = QtDialogUnits::dialogFont(r->fontFace, r->fontPoints);
    const QtDialogUnits units(font);
    dialog->setFont(font);
    dialog->setWindowFlags(flagsFor(*r));
    dialog->setWindowTitle(QString::fromUtf8(r->title ? r->title : ""));
    dialog->setFixedSize(units.toPixelsX(r->width), units.toPixelsY(r->height));
    dialog->onButton = [this](int id) {
        if (acceptButton(id)) impl_->dialog->done(id);
    };

    if (!r->titleBar) {
        auto* border = new QFrame(dialog);
        border->setFrameStyle(QFrame::Box | QFrame::Plain);
        border->setLineWidth(1);
        border->setGeometry(0, 0, dialog->width(), dialog->height());
    }

    for (const ControlResource& c : r->controls) {
        const QString text = QString::fromUtf8(c.text ? c.text : "");
        QWidget* w = nullptr;
        switch (c.kind) {
        case ControlKind::StaticText: {
            auto* label = new QLabel(text, dialog);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment((c.centered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
            w = label;
            break;
        }
        case ControlKind::EditField: {
            auto* edit = new QLineEdit(text, dialog);
            edit->setFrame(c.border);
            w = edit;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton: {
            auto* button = new QPushButton(text, dialog);
            button->setDefault(c.kind == ControlKind::DefaultPushButton);
            const int id = c.id;
            QObject::connect(button, &QPushButton::clicked, dialog, [dialog, id] { dialog->onButton(id); });
            w = button;
            break;
        }
        }
        w->setGeometry(units.toPixels(c.x, c.y, c.width, c.height));
        impl_->controls.push_back({c.id, c.kind, w});
    }
}

CPModalDialog::~CPModalDialog() = default;

int CPModalDialog::showModal(CPWindowBase* parent)
{
    QtModalDialog* dialog = impl_->dialog.get();
    QWidget* owner = parent ? parent->widget() : nullptr;
    if (owner) {
        dialog->setParent(owner->window(), dialog->windowFlags());
        if (impl_->resource) {
            const QtDialogUnits units(dialog->font());
            const QPoint origin = clientOf(owner)->mapToGlobal(QPoint(0, 0));
            dialog->move(origin + QPoint(units.toPixelsX(impl_->resource->x), units.toPixelsY(impl_->resource->y)));
        }
    }
    if (showHook) {
        auto hook = showHook;
        QTimer::singleShot(0, dialog, [this, hook] { hook(*this); });
    }
    const int result = dialog->exec();
    if (owner) dialog->setParent(nullptr, dialog->windowFlags());
    return result == QDialog::Rejected ? idCancel : result;
}

std::string CPModalDialog::title() const { return impl_->dialog->windowTitle().toStdString(); }

void CPModalDialog::setTitle(const std::string& title)
{
    impl_->dialog->setWindowTitle(QString::fromStdString(title));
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

QDialog* CPModalDialog::dialog() const { return impl_->dialog.get(); }

QWidget* CPModalDialog::control(int id) const
{
    const Control* c = impl_->find(id);
    return c ? c->widget : nullptr;
}

bool CPModalDialog::acceptButton(int) { return true; }
