#include "platform/cp_frame.h"

#include "platform/cp_application.h"
#include "platform/cp_menu.h"
#include "platform/lifecycle_log.h"
#include "platform/qt/qt_window_commands.h"
#include "platform/system_metrics.h"
#include "platform/qt/qt_access.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <cassert>

namespace {

CPFrame* currentFrame = nullptr;

// Closing the frame never destroys it: the program decides what a close means.
class FrameWindow : public QMainWindow {
public:
    void (*onClose)() = nullptr;
    bool closeEnabled = true;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        if (closeEnabled && onClose) onClose();
    }
};

// Tells the program when the client area changes its size: once for the resizes of one
// pass of the event loop, after the area has put its minimised windows at its foot, so
// that the program's places are the last word.
class ResizeWatch : public QObject {
public:
    void (*onResize)() = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && onResize && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                if (onResize) onResize();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool pending_ = false;
};

}  // namespace

// Without widgets (a headless run) the frame keeps only what the program asks of it.
struct CPFrame::Impl {
    FrameWindow* window = nullptr;  // owned; deleted by ~CPFrame
    QMdiArea* area = nullptr;
    CPMenu* menu = nullptr;
    std::string title;
    ResizeWatch* resizeWatch = nullptr;  // a child of the area
    void (*onClose)() = nullptr;
    bool closeEnabled = true;
    bool fullScreen = false;
};

CPFrame::CPFrame(const char* title, CPMenu& menu, CPSize outerSize, CPPosition position, bool maximized)
    : impl_(std::make_unique<Impl>())
{
    assert(!currentFrame && "only one frame may exist");
    lifecycle::created(this, "frame");
    currentFrame = this;
    impl_->title = title;
    if (CPApplication::windowless()) {
        impl_->menu = &menu;
        return;
    }

    impl_->window = new FrameWindow;
    impl_->window->setWindowTitle(QString::fromUtf8(title));
    impl_->area = new QMdiArea;
    impl_->area->setFrameShape(QFrame::NoFrame);
    impl_->area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    impl_->area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    impl_->area->setBackground(QApplication::palette().color(QPalette::Dark));
    impl_->window->setCentralWidget(impl_->area);
    impl_->resizeWatch = new ResizeWatch;
    impl_->resizeWatch->setParent(impl_->area);
    impl_->area->viewport()->installEventFilter(impl_->resizeWatch);
    setMenu(menu);
    addFrameCommands(*impl_->window, *impl_->area);

    // The outer size covers the window manager's frame and caption, taken to be as
    // thick as ours: the widget gets what lies inside them.
    const int frameX = GetSystemMetrics(SM_CXFRAME);
    const int frameY = GetSystemMetrics(SM_CYFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    impl_->window->resize(outerSize.width - 2 * frameX, outerSize.height - 2 * frameY - caption);
    impl_->window->move(position.x, position.y);
    if (maximized)
        impl_->window->showMaximized();
    else
        impl_->window->show();
}

CPFrame::~CPFrame()
{
    lifecycle::destroyed(this);
    delete impl_->window;
    if (currentFrame == this) currentFrame = nullptr;
}

void CPFrame::registerClose(void (*fn)())
{
    impl_->onClose = fn;
    if (impl_->window) impl_->window->onClose = fn;
}

void CPFrame::registerResize(void (*fn)())
{
    if (impl_->resizeWatch) impl_->resizeWatch->onResize = fn;
}

CPSize CPFrame::clientAreaSize() const
{
    if (!impl_->area) return {};
    const QSize s = impl_->area->viewport()->size();
    return {s.width(), s.height()};
}

void CPFrame::setFullScreen(bool on)
{
    impl_->fullScreen = on;
    if (!impl_->window) return;
    if (on)
        impl_->window->setWindowState(impl_->window->windowState() | Qt::WindowFullScreen);
    else
        impl_->window->setWindowState(impl_->window->windowState() & ~Qt::WindowFullScreen);
}

bool CPFrame::isFullScreen() const
{
    if (!impl_->window) return impl_->fullScreen;
    return impl_->window->isFullScreen();
}

void CPFrame::setMenu(CPMenu& menu)
{
    impl_->menu = &menu;
    if (!impl_->window) return;
    QMenuBar* bar = impl_->window->menuBar();
    // The popups belong to their CPMenu: only their entries leave the bar.
    for (QAction* a : bar->actions()) bar->removeAction(a);
    for (QMenu* popup : qtPopups(menu)) bar->addMenu(popup);
}

CPMenu* CPFrame::menu() const { return impl_->menu; }

void CPFrame::enableClose(bool enable)
{
    impl_->closeEnabled = enable;
    if (impl_->window) impl_->window->closeEnabled = enable;
}
bool CPFrame::isCloseEnabled() const { return impl_->closeEnabled; }

void CPFrame::activate()
{
    if (!impl_->window) return;
    impl_->window->raise();
    impl_->window->activateWindow();
}

std::string CPFrame::title() const { return impl_->title; }

void CPFrame::setTitle(const std::string& title)
{
    impl_->title = title;
    if (impl_->window) impl_->window->setWindowTitle(QString::fromStdString(title));
}
QWidget* CPToolkitAccess::widget(const CPFrame& frame) { return frame.impl_->window; }
CPFrame* CPFrame::current() { return currentFrame; }
QWidget* CPToolkitAccess::clientArea(const CPFrame& frame) { return frame.impl_->area; }

void CPFrame::closeByUser()
{
    // The window system delivers no close to a window that a modal dialog blocks.
    if (QApplication::activeModalWidget()) return;
    if (!impl_->window) {
        if (impl_->closeEnabled && impl_->onClose) impl_->onClose();
        return;
    }
    QCloseEvent event;
    QApplication::sendEvent(impl_->window, &event);
}

CPSize CPFrame::outerSizeForTests() const
{
    if (!impl_->window) return {};
    const QSize inner = impl_->window->size();
    return {inner.width() + 2 * GetSystemMetrics(SM_CXFRAME),
            inner.height() + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION)};
}

CPSize CPFrame::clientAreaSizeForTests() const { return clientAreaSize(); }
