/*
 * Asks for a whole number in a modal dialog and writes it to the caller's 16-bit variable only
 * when OK finds a complete entry. The constructor fills the resource's edit field and attaches the
 * integer guard; from then on acceptButton decides whether a button may end the dialog. The
 * typing, key and paste methods drive that same field through Qt events and the clipboard, and the
 * two getters at the end read the outcome back.
 */
#include "platform/cp_input.h"

#include "platform/cp.h"
#include "platform/integer_entry.h"
#include "platform/qt/qt_integer_field.h"
#include "platform/qt/qt_access.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <cassert>
#include <cctype>

namespace {

constexpr int idOk = 1;
constexpr int idPrompt = 13002;
constexpr int idField = 13001;

// sendEvent delivers at once and takes no ownership, so the events can live on the stack and the
// field has handled the key on return.
void sendKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

}  // namespace

struct CPInput<int>::Impl {
    // Owned by the dialog's widgets, not by this object.
    QLineEdit* field = nullptr;
    // Ends with the dialog object: the field's widget is kept for the next dialog.
    std::unique_ptr<QtIntegerField> guard;
};

CPInput<int>::CPInput(const char* title, const char* prompt, std::int16_t& value)
    : CPModalDialog("CP_INPUTDIALOG"), impl_(std::make_unique<Impl>()), value_(value)
{
    setTitle(title);
    setControlText(idPrompt, prompt);
    impl_->field = qobject_cast<QLineEdit*>(qtControl(*this, idField));
    assert(impl_->field && "the input dialog has an edit field");
    impl_->field->setText(QString::number(value));
    impl_->guard = std::make_unique<QtIntegerField>(*impl_->field, [] { CP::beep(); });
    // The field has the focus when the dialog opens, its text selected for replacing.
    impl_->field->setFocus(Qt::OtherFocusReason);
    impl_->field->selectAll();
}

// The guard goes with impl_ before the base destructor hands the widgets back for reuse.
CPInput<int>::~CPInput() = default;

bool CPInput<int>::acceptButton(int id)
{
    // Any other button, and Escape, which arrives as Cancel, closes the dialog with the caller's
    // value unchanged.
    if (id != idOk) return true;
    const std::optional<int> entry = integer_entry::completeEntryValue(impl_->field->text().toStdString());
    if (!entry) {
        CP::beep();
        impl_->field->setFocus(Qt::OtherFocusReason);
        return false;
    }
    value_ = static_cast<std::int16_t>(*entry);
    return true;
}

void CPInput<int>::typeText(const std::string& text)
{
    for (char c : text) {
        // Qt's codes for letters are the upper-case ones: 'a' (97) is sent as key 65 with the text
        // "a", while '7' stays 55.
        const int key = std::toupper(static_cast<unsigned char>(c));
        sendKey(impl_->field, key, Qt::NoModifier, QString(QChar(c)));
    }
}

void CPInput<int>::pressKey(Key key)
{
    switch (key) {
    case Key::Backspace: sendKey(impl_->field, Qt::Key_Backspace, Qt::NoModifier, {}); break;
    case Key::Delete: sendKey(impl_->field, Qt::Key_Delete, Qt::NoModifier, {}); break;
    case Key::Left: sendKey(impl_->field, Qt::Key_Left, Qt::NoModifier, {}); break;
    case Key::Right: sendKey(impl_->field, Qt::Key_Right, Qt::NoModifier, {}); break;
    case Key::Home: sendKey(impl_->field, Qt::Key_Home, Qt::NoModifier, {}); break;
    case Key::End: sendKey(impl_->field, Qt::Key_End, Qt::NoModifier, {}); break;
    case Key::SelectAll: sendKey(impl_->field, Qt::Key_A, Qt::ControlModifier, {}); break;
    }
}

void CPInput<int>::paste(const std::string& text)
{
    QApplication::clipboard()->setText(QString::fromStdString(text));
    // Must come before the paste, while the caret still stands where the text will go in.
    impl_->guard->noteCaret();
    impl_->field->paste();
}

std::string CPInput<int>::fieldText() const { return impl_->field->text().toStdString(); }
int CPInput<int>::caretPosition() const { return impl_->field->cursorPosition(); }
