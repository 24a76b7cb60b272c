#include "platform/qt/qt_canvas_widget.h"

#include "platform/cp_canvas.h"
#include "platform/qt/qt_pixels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <QRegion>

#include <cstdint>
#include <cstring>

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
    QPainter painter(this);
    if (canvas_.deviceScale() > 1) {
        // Drawn at the device's resolution: the image maps onto the screen's own pixels,
        // or is filtered down where the screen's ratio is not a whole number.
        QImage image = wrapPixels(canvas_.devicePixels());
        image.setDevicePixelRatio(canvas_.deviceScale());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const QRect& r : event->region()) {
            const int s = canvas_.deviceScale();
            painter.drawImage(QRectF(r), image, QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s));
        }
        return;
    }
    if (copyInto(painter, event->region())) return;
    const QImage image = wrapPixels(canvas_.pixels());
    // Rectangle by rectangle: a small copy is done at once, where one large one would be
    // shared out to the toolkit's worker threads.
    for (const QRect& r : event->region()) painter.drawImage(r, image, r);
}

bool QtCanvasWidget::copyInto(QPainter& painter, const QRegion& region)
{
    // Where this paint goes: the window's backing store, or a picture being taken of the
    // widget, at an offset.
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return false;
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate) return false;
    auto* target = static_cast<QImage*>(device);
    // Our 0xFFRRGGBB pixels are opaque: the same bytes in either format.
    if (target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (target->devicePixelRatio() != 1.0 || !target->isDetached()) return false;

    const PixelBuffer& pixels = canvas_.pixels();
    const QRect canvasRect(0, 0, pixels.width(), pixels.height());
    const QPoint shift(qRound(toDevice.dx()), qRound(toDevice.dy()));
    uchar* bits = target->bits();
    const qsizetype stride = target->bytesPerLine();
    for (const QRect& changed : region) {
        // The region lies inside the widget, and the widget inside its window; clipped all
        // the same, so that a wrong offset can never write outside the store.
        const QRect from = (changed & canvasRect) & target->rect().translated(-shift);
        if (from.isEmpty()) continue;
        const std::size_t bytes = std::size_t(from.width()) * sizeof(std::uint32_t);
        for (int y = from.top(); y <= from.bottom(); ++y) {
            const std::uint32_t* row = pixels.data() + std::size_t(y) * std::size_t(pixels.width()) + from.left();
            std::memcpy(bits + (y + shift.y()) * stride + (from.left() + shift.x()) * 4, row, bytes);
        }
    }
    return true;
}
