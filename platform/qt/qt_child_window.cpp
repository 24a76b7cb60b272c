#include "platform/qt/qt_child_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>

#include <utility>

namespace {

// The toolkit's styles put a close button on every caption with a system menu; a child
// window has none: its caption keeps the system menu and the minimise button, which
// moves to where the close button would be.
class CaptionWithoutClose : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* widget) const override
    {
        const QRect r = QProxyStyle::subControlRect(cc, opt, sc, widget);
        if (cc != CC_TitleBar)
            return r;
        if (sc == SC_TitleBarCloseButton)
            return {};
        const bool button = sc == SC_TitleBarMinButton || sc == SC_TitleBarNormalButton ||
                            sc == SC_TitleBarMaxButton || sc == SC_TitleBarShadeButton ||
                            sc == SC_TitleBarUnshadeButton || sc == SC_TitleBarContextHelpButton;
        if (!button || r.isEmpty())
            return r;
        const QRect close = QProxyStyle::subControlRect(cc, opt, SC_TitleBarCloseButton, widget);
        return close.isEmpty() ? r : r.translated(close.right() - r.right(), 0);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* widget) const override
    {
        if (cc == CC_TitleBar) {
            if (const auto* tb = qstyleoption_cast<const QStyleOptionTitleBar*>(opt)) {
                QStyleOptionTitleBar copy(*tb);
                copy.subControls &= ~SC_TitleBarCloseButton;
                QProxyStyle::drawComplexControl(cc, &copy, p, widget);
                return;
            }
        }
        QProxyStyle::drawComplexControl(cc, opt, p, widget);
    }
};

QStyle* captionStyle()
{
    static CaptionWithoutClose* style = [] {
        auto* s = new CaptionWithoutClose;
        s->setParent(qApp);
        return s;
    }();
    return style;
}

}  // namespace

QtChildWindow::QtChildWindow()
{
    setWindowFlags(windowFlags());
    setOption(QMdiSubWindow::RubberBandMove, false);
    setStyle(captionStyle());
}

Qt::WindowFlags QtChildWindow::windowFlags()
{
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint;
}

void QtChildWindow::setCloseEnabled(bool enable)
{
    closeEnabled_ = enable;
    updateSystemMenu();
}

void QtChildWindow::fixClientSize(QSize client)
{
    if (isMinimized()) {
        pendingClient_ = client;
        return;
    }
    if (QWidget* w = widget()) w->setFixedSize(client);
    const QMargins m = contentsMargins();
    setFixedSize(client.width() + m.left() + m.right(), client.height() + m.top() + m.bottom());
    updateSystemMenu();
}

void QtChildWindow::place(QPoint position)
{
    shownAt_ = position;
    move(position);
}

void QtChildWindow::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    if (!minimisedPlace_) shownAt_ = pos();
}

void QtChildWindow::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // From minimising to being shown again the window's own place is kept; the area's
    // moves of its caption to its foot and back to where it was before are undone once
    // they are made.
    if (isMinimized()) minimisedPlace_ = true;
    QTimer::singleShot(0, this, [this] {
        if (!isMinimized()) {
            if (pendingClient_.isValid()) fixClientSize(std::exchange(pendingClient_, QSize()));
            minimisedPlace_ = false;
        }
        move(shownAt_);
    });
}

void QtChildWindow::closeEvent(QCloseEvent* event)
{
    if (!closeEnabled_) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void QtChildWindow::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    updateSystemMenu();
}

// The sub-window's own menu names its actions with these texts, in the language of Qt's
// own texts where their translator is installed.
QAction* QtChildWindow::systemMenuAction(const char* text) const
{
    const QString translated = QCoreApplication::translate("QMdiSubWindow", text);
    if (QMenu* menu = systemMenu())
        for (QAction* a : menu->actions())
            if (a->text() == translated) return a;
    return nullptr;
}

void QtChildWindow::updateSystemMenu()
{
    // The window keeps its size and stays among the others: no Size, Maximize or Stay on Top.
    for (const char* text : {"&Size", "Ma&ximize", "Stay on &Top"})
        if (QAction* a = systemMenuAction(text)) a->setVisible(false);
    if (QAction* close = systemMenuAction("&Close")) close->setEnabled(closeEnabled_);
}
