#include "platform/qt/qt_canvas_widget.h"

#include "platform/cp_canvas.h"
#include "platform/qt/qt_pixels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace {

// Posted at the first change after a repaint request; handled at the next dispatch.
const QEvent::Type repaintRequest = static_cast<QEvent::Type>(QEvent::registerEventType());

// More rectangles than this are merged into their bounding rectangle.
constexpr std::size_t maxPending = 8;

bool touches(const QRect& a, const QRect& b) { return a.adjusted(-1, -1, 1, 1).intersects(b); }

}  // namespace

QtCanvasWidget::QtCanvasWidget(const CPCanvas& canvas) : canvas_(canvas)
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(canvas.width(), canvas.height());
}

void QtCanvasWidget::changed(const PixelRect& r)
{
    if (r.isEmpty()) return;
    if (pending_.empty()) QCoreApplication::postEvent(this, new QEvent(repaintRequest));
    QRect added(r.left, r.top, r.width(), r.height());
    // Whatever the new rectangle touches is merged into it, until it touches nothing.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (touches(*it, added)) {
                added |= *it;
                pending_.erase(it);
                merged = true;
                break;
            }
        }
    }
    pending_.push_back(added);
    if (pending_.size() > maxPending) {
        QRect all;
        for (const QRect& p : pending_) all |= p;
        pending_.assign(1, all);
    }
}

bool QtCanvasWidget::event(QEvent* event)
{
    if (event->type() == repaintRequest) {
        requestRepaint();
        return true;
    }
    return QWidget::event(event);
}

void QtCanvasWidget::requestRepaint()
{
    QRegion region;
    for (const QRect& r : pending_) region += r;
    pending_.clear();
    update(region);
}

void QtCanvasWidget::paintEvent(QPaintEvent* event)
{
    const QImage image = wrapPixels(canvas_.pixels());
    QPainter painter(this);
    // Rectangle by rectangle: a small copy is done at once, where one large one would be
    // shared out to the toolkit's worker threads.
    for (const QRect& r : event->region()) painter.drawImage(r, image, r);
}
