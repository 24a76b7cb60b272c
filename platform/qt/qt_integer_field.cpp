#include "platform/qt/qt_integer_field.h"

#include "platform/integer_entry.h"

#include <QLineEdit>

#include <algorithm>

QtIntegerField::QtIntegerField(QLineEdit& edit, std::function<void()> refused)
    : QObject(&edit), edit_(edit), refused_(std::move(refused)), accepted_(edit.text())
{
    edit_.installEventFilter(this);
    connect(&edit_, &QLineEdit::textChanged, this, [this](const QString& text) { changed(text); });
    noteCaret();
}

void QtIntegerField::noteCaret()
{
    startBefore_ = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
}

// Every change of the text comes from an event to the field (keys, input method, mouse,
// drop, context menu): the state just before it is where the change starts.
bool QtIntegerField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &edit_ && !restoring_) noteCaret();
    return QObject::eventFilter(watched, event);
}

void QtIntegerField::changed(const QString& text)
{
    if (restoring_) return;
    if (integer_entry::isAcceptableIntermediate(text.toStdString())) {
        accepted_ = text;
        return;
    }
    // A deletion starts left of the caret it was made at; the caret is already there.
    const int start = std::min(startBefore_, edit_.cursorPosition());
    restoring_ = true;
    edit_.setText(accepted_);
    edit_.setCursorPosition(std::clamp(start, 0, static_cast<int>(accepted_.size())));
    restoring_ = false;
    noteCaret();
    if (refused_) refused_();
}
