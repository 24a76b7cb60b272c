/*
 * Keeps a drawing canvas and, unless the run is windowless, shows it in a child window of the
 * frame's MDI area. The canvas and title belong to this object and exist in both cases; the
 * widgets are held by QPointer, which turns null when Qt deletes them. So the methods test the
 * pointer first, and either do nothing or answer from the canvas when there is no widget. Drawing
 * reaches the screen through the canvas's change listener, which passes the changed rectangle to
 * the view.
 */
#include "platform/cp_window.h"

#include "platform/cp_application.h"
#include "platform/cp_frame.h"
#include "platform/lifecycle_log.h"
#include "platform/qt/qt_canvas_widget.h"
#include "platform/qt/qt_child_window.h"
#include "platform/qt/qt_window_commands.h"
#include "platform/qt/qt_access.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <cassert>
#include <cmath>

// Without widgets (a headless run) the window is its canvas and its title.
struct CPWindow::Impl {
    CPCanvas canvas;
    std::string title;
    QPointer<QtChildWindow> child;  // the frame's MDI area owns it once added
    QPointer<QtCanvasWidget> view;

    Impl(CPSize size) : canvas(size.width, size.height, defaultTextRenderer()) {}
};

CPWindow::CPWindow(const char* title, CPSize clientSize, CPPosition position)
    : impl_(std::make_unique<Impl>(clientSize))
{
    lifecycle::created(this, std::string("window ") + title);
    impl_->title = title;
    // Leaves before the frame is asked for, so a windowless run needs none.
    if (CPApplication::windowless()) return;
    CPFrame* frame = CPFrame::current();
    assert(frame && "a child window needs the frame");
    auto* area = static_cast<QMdiArea*>(qtClientArea(*frame));

    auto* child = new QtChildWindow;
    impl_->child = child;
    impl_->view = new QtCanvasWidget(impl_->canvas);
    child->setWidget(impl_->view);
    child->setWindowTitle(QString::fromUtf8(title));
    area->addSubWindow(child, QtChildWindow::windowFlags());
    child->fixClientSize(QSize(clientSize.width, clientSize.height));
    child->move(position.x, position.y);
    child->show();
    addChildWindowCommands(*this, *child);
    // A screen with more than one device pixel to a pixel of the layout: draw at its own.
    impl_->canvas.setDeviceScale(int(std::ceil(impl_->view->devicePixelRatioF())));

    // The listener holds its own QPointer copy: the MDI area may delete the view while the canvas
    // lives on, and later changes are then ignored.
    QPointer<QtCanvasWidget> view = impl_->view;
    impl_->canvas.setChangeListener([view](const PixelRect& r) {
        if (view) view->changed(r);
    });
}

CPWindow::~CPWindow()
{
    lifecycle::destroyed(this);
    // The listener is cut off before the view goes. The canvas outlives both, as impl_ is
    // destroyed after this body; if the area has already deleted the child, the pointer is null
    // and the delete does nothing.
    impl_->canvas.setChangeListener(nullptr);
    delete impl_->child.data();
}

CPCanvas& CPWindow::canvas() { return impl_->canvas; }
const CPCanvas& CPWindow::canvas() const { return impl_->canvas; }

void CPWindow::enableClose(bool enable)
{
    if (impl_->child) impl_->child->setCloseEnabled(enable);
}

bool CPWindow::isCloseEnabled() const { return impl_->child && impl_->child->closeEnabled(); }

void CPWindow::activate()
{
    if (!impl_->child) return;
    if (QMdiArea* area = impl_->child->mdiArea()) area->setActiveSubWindow(impl_->child);
    impl_->child->raise();
}

std::string CPWindow::title() const { return impl_->title; }

QWidget* CPToolkitAccess::widget(const CPWindow& window) { return window.impl_->child; }

// Null for a window that is neither kind, and for a CPWindow without widgets; showModal then shows
// its dialog without an owner.
QWidget* qtWidget(const CPWindowBase& window)
{
    if (const auto* frame = dynamic_cast<const CPFrame*>(&window)) return CPToolkitAccess::widget(*frame);
    if (const auto* child = dynamic_cast<const CPWindow*>(&window)) return CPToolkitAccess::widget(*child);
    return nullptr;
}

bool CPWindow::isActive() const
{
    if (!impl_->child) return false;
    QMdiArea* area = impl_->child->mdiArea();
    return area && area->activeSubWindow() == impl_->child;
}

CPPosition CPWindow::outerPosition() const
{
    if (!impl_->child) return {};
    const QPoint p = impl_->child->pos();
    return {p.x(), p.y()};
}

CPSize CPWindow::clientSize() const
{
    // The view can be smaller than the canvas after place(), so the canvas's size answers only
    // when there is no view.
    if (!impl_->view) return {impl_->canvas.width(), impl_->canvas.height()};
    return {impl_->view->width(), impl_->view->height()};
}

CPSize CPWindow::outerSize() const
{
    if (!impl_->child) return clientSize();
    const QSize s = impl_->child->size();
    return {s.width(), s.height()};
}

void CPWindow::place(CPPosition position, CPSize clientSize)
{
    if (!impl_->child) return;
    // The window never exceeds its canvas: with one 640 wide, a request for 1000 gives 640 and one
    // for 0 gives 1. The inner max keeps the upper bound at 1 or more, as std::clamp needs, even
    // for an empty canvas.
    const int w = std::clamp(clientSize.width, 1, std::max(1, impl_->canvas.width()));
    const int h = std::clamp(clientSize.height, 1, std::max(1, impl_->canvas.height()));
    impl_->child->fixClientSize(QSize(w, h));
    impl_->child->place(QPoint(position.x, position.y));
}

void CPWindow::resizeCanvas(CPSize size)
{
    impl_->canvas.resize(size.width, size.height);
    // Fits the window to the whole new canvas, dropping any smaller size place() had set.
    if (impl_->child) impl_->child->fixClientSize(QSize(size.width, size.height));
    if (impl_->view) impl_->view->update();
}

int CPWindow::screenWidth()
{
    // A fixed size above 0 wins over the real screen, for width and height separately; with no
    // screen either, the result is 0.
    if (const int fixed = fixedScreenSize().width; fixed > 0) return fixed;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().width() : 0;
}

int CPWindow::screenHeight()
{
    if (const int fixed = fixedScreenSize().height; fixed > 0) return fixed;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().height() : 0;
}
