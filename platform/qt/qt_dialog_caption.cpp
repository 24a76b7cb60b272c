/*
 * Gives a dialog a title bar drawn as a child widget: a highlighted strip with a centred title
 * and, if asked for, a close button at its right end. The title follows the dialog's
 * windowTitleChanged signal, and a click on the button runs the caller's callback. The caption
 * does not size itself; resizeEvent() fits its children into whatever geometry it is given.
 */
#include "platform/qt/qt_dialog_caption.h"

#include "platform/translation.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QToolButton>
#include <QWindow>


namespace {

std::optional<bool> usedForTests;

QFont captionFont(const QFont& dialogFont)
{
    QFont f = dialogFont;
    f.setBold(true);
    return f;
}

}  // namespace

QtDialogCaption::QtDialogCaption(QWidget* dialog, bool closable, std::function<void()> onClose)
    : QWidget(dialog), title_(new QLabel(this))
{
    setObjectName("caption");
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Highlight);
    title_->setFont(captionFont(dialog->font()));
    title_->setForegroundRole(QPalette::HighlightedText);
    title_->setAlignment(Qt::AlignCenter);
    title_->setTextFormat(Qt::PlainText);
    title_->setText(dialog->windowTitle());
    // The label lets the presses through to the caption, which moves the dialog.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QObject::connect(dialog, &QWidget::windowTitleChanged, title_, &QLabel::setText);
    if (closable) {
        close_ = new QToolButton(this);
        close_->setText(QString::fromUtf8("\u2715"));
        close_->setAutoRaise(true);
        close_->setFocusPolicy(Qt::NoFocus);
        close_->setToolTip(QString::fromUtf8(::tr(N_("Close"))));
        QObject::connect(close_, &QToolButton::clicked, this, [onClose] {
            if (onClose) onClose();
        });
    }
}

// Measured in the bold font the title is drawn in; a height of 17 gives a caption of 25 pixels.
int QtDialogCaption::heightFor(const QFont& dialogFont) { return QFontMetrics(captionFont(dialogFont)).height() + 8; }

QString QtDialogCaption::title() const { return title_->text(); }

bool QtDialogCaption::used()
{
    if (usedForTests) return *usedForTests;
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void QtDialogCaption::setUsedForTests(std::optional<bool> use) { usedForTests = use; }

void QtDialogCaption::mousePressEvent(QMouseEvent* event)
{
    // The window system carries out the drag itself. Until the dialog has a native window the
    // handle is null and the press moves nothing.
    if (event->button() == Qt::LeftButton && window()->windowHandle()) window()->windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

void QtDialogCaption::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int side = height();
    // The title spans the full width, so it stays centred on the dialog; the button, created
    // later, lies on top of it.
    title_->setGeometry(0, 0, width(), side);
    if (close_) close_->setGeometry(width() - side, 0, side, side);
}
