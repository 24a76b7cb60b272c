#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

// Keeps a line edit on acceptable intermediate texts of a 16-bit integer. A change that
// would make the text unacceptable is undone: the field gets its last acceptable text
// back, the caret goes to where the change started, and `refused` is called.
class QtIntegerField : public QObject {
public:
    QtIntegerField(QLineEdit& edit, std::function<void()> refused);

    // The field's state before the next change; changes made through the line edit's
    // own functions (paste(), insert()) must be preceded by this.
    void noteCaret();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed(const QString& text);

    QLineEdit& edit_;
    std::function<void()> refused_;
    QString accepted_;
    int startBefore_ = 0;  // selection start, or the caret when nothing is selected
    bool restoring_ = false;
};
