#include "platform/qt/qt_child_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>

QtChildWindow::QtChildWindow()
{
    setWindowFlags(windowFlags());
    setOption(QMdiSubWindow::RubberBandMove, false);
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
    if (QWidget* w = widget()) w->setFixedSize(client);
    const QMargins m = contentsMargins();
    setFixedSize(client.width() + m.left() + m.right(), client.height() + m.top() + m.bottom());
    updateSystemMenu();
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
    if (QAction* size = systemMenuAction("&Size")) size->setVisible(false);
    if (QAction* close = systemMenuAction("&Close")) close->setEnabled(closeEnabled_);
}
