#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

// A dialog's title bar of its own, for window systems whose title bar would offer to
// minimise or maximise it: under Wayland Qt draws the title bars itself, with those
// buttons on every window whatever its flags, and a minimised modal dialog leaves its
// blocked frame with nothing to close. This one shows the title, a close button where
// the dialog has a system menu, and moves the dialog when dragged.
class QtDialogCaption : public QWidget {
    Q_OBJECT

public:
    QtDialogCaption(QWidget* dialog, bool closable, std::function<void()> onClose);

    static int heightFor(const QFont& dialogFont);
    QString title() const;
    QToolButton* closeButton() const { return close_; }

    // Whether dialogs draw their own title bar: on Wayland, or as a test sets it (none:
    // as the platform says). Dialogs built before keep what they were built with.
    static bool used();
    static void setUsedForTests(std::optional<bool> use);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* title_;
    QToolButton* close_ = nullptr;
};
