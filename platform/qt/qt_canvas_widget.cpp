#include "platform/qt/qt_canvas_widget.h"

#include "platform/cp_canvas.h"
#include "platform/qt/qt_pixels.h"

#include <QAbstractEventDispatcher>
#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QTransform>
#include <QWindow>

#include <cstdint>
#include <cstring>

namespace {

// More rectangles than this are merged into their bounding rectangle.
constexpr std::size_t maxPending = 8;

bool touches(const QRect& a, const QRect& b) { return a.adjusted(-1, -1, 1, 1).intersects(b); }

// A backing store image our opaque 0xFFRRGGBB rows can be copied into as they are.
bool takesOurRows(const QImage& target)
{
    return (target.format() == QImage::Format_RGB32 || target.format() == QImage::Format_ARGB32_Premultiplied) &&
           target.devicePixelRatio() == 1.0 && target.isDetached();
}

// Copies the region's rows of the pixels into the target, `shift` further right and
// down. The region lies inside the canvas and the canvas inside its window; clipped all
// the same, so that a wrong offset can never write outside the target.
void copyRows(const PixelBuffer& pixels, QImage& target, QPoint shift, const QRegion& region)
{
    const QRect canvasRect(0, 0, pixels.width(), pixels.height());
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (const QRect& changed : region) {
        const QRect from = (changed & canvasRect) & target.rect().translated(-shift);
        if (from.isEmpty()) continue;
        const std::size_t bytes = std::size_t(from.width()) * sizeof(std::uint32_t);
        for (int y = from.top(); y <= from.bottom(); ++y) {
            const std::uint32_t* row = pixels.data() + std::size_t(y) * std::size_t(pixels.width()) + from.left();
            std::memcpy(bits + (y + shift.y()) * stride + (from.left() + shift.x()) * 4, row, bytes);
        }
    }
}

// Whether the whole rectangle (the widget's coordinates) shows in the widget's window:
// inside every ancestor and its mask, and under none of the siblings stacked above the
// widget or above an ancestor (another child window, a scroll bar).
bool uncovered(const QWidget& widget, QRect r)
{
    for (const QWidget* w = &widget; !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        const QRegion mask = w->mask();
        if (!mask.isEmpty() && !QRegion(r).subtracted(mask).isEmpty()) return false;
        r.translate(w->pos());
        if (!parent->rect().contains(r)) return false;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && !above->isWindow() && above->isVisible() && r.intersects(above->geometry())) return false;
        }
    }
    return true;
}

// Platforms whose backing store is one image that stays valid and unchanged between
// paints, so that rows copied into it outside a paint are what the next flush shows and
// what an expose shows again. Elsewhere (Wayland's buffers are swapped at every paint)
// only a paint may write into it.
bool storeStaysBetweenPaints()
{
    static const bool stays = [] {
        const QString platform = QGuiApplication::platformName();
        return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
    }();
    return stays;
}

// The canvases with changes not yet shown. They are shown when the dispatch is next
// about to wait: a posted event would cost a wake-up of the dispatcher and a dispatch of
// its own in every period. Each window's store is flushed once for all of them.
class PendingShows : public QObject {
public:
    PendingShows()
    {
        setParent(QCoreApplication::instance());
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &PendingShows::showAll);
    }

    void add(QtCanvasWidget* widget) { widgets_.emplace_back(widget); }

    void showAll()
    {
        if (widgets_.empty()) return;
        std::vector<QPointer<QtCanvasWidget>> widgets;
        widgets.swap(widgets_);
        QWidget* window = nullptr;
        QRegion flush;
        for (const QPointer<QtCanvasWidget>& w : widgets) {
            if (!w) continue;
            if (w->window() != window) {
                flushStore(window, flush);
                window = w->window();
            }
            w->showPending(flush);
        }
        flushStore(window, flush);
    }

private:
    static void flushStore(QWidget* window, QRegion& region)
    {
        if (window && !region.isEmpty()) window->backingStore()->flush(region, window->windowHandle());
        region = QRegion();
    }

    std::vector<QPointer<QtCanvasWidget>> widgets_;
};

// Owned by the application, and made again for an application made again.
PendingShows& pendingShows()
{
    static QPointer<PendingShows> shows;
    if (!shows) shows = new PendingShows;
    return *shows;
}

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
    if (pending_.empty()) pendingShows().add(this);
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

void QtCanvasWidget::showPending(QRegion& flush)
{
    QRegion region;
    for (const QRect& r : pending_) region += r;
    pending_.clear();
    if (!copyToStore(region, flush)) update(region);
}

void showPendingCanvases() { pendingShows().showAll(); }

bool QtCanvasWidget::copyToStore(const QRegion& region, QRegion& flush)
{
    // A scaled canvas is filtered by the painter; a covered, hidden or unexposed one is
    // left to the toolkit, which knows what shows of it.
    if (!storeStaysBetweenPaints() || canvas_.deviceScale() > 1 || !isVisible()) return false;
    QWidget* top = window();
    QWindow* handle = top->windowHandle();
    if (!handle || !handle->isExposed() || nativeParentWidget() != top) return false;
    QBackingStore* store = top->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    // A store not yet resized to its window is repainted as a whole anyway.
    if (!device || device->devType() != QInternal::Image || store->size() != top->size()) return false;
    auto* target = static_cast<QImage*>(device);
    if (!takesOurRows(*target) || !uncovered(*this, region.boundingRect())) return false;

    const QPoint at = mapTo(top, QPoint(0, 0));
    if (at != paintedAt_) {
        // The toolkit moved the canvas in its window (a caption dragged, the area
        // scrolled) by moving its pixels on the X server, and the store image is not
        // what a flush shows there until the toolkit paints them again.
        update();
        return true;
    }
    copyRows(canvas_.pixels(), *target, at, region);
    flush += region.translated(at);
    return true;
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
    if (copyInto(painter, event->region())) {
        // Asked only where changes go straight into the store: elsewhere (Wayland) a store
        // without a buffer yet, as during a grab, fails when asked for its paint device.
        QBackingStore* store = storeStaysBetweenPaints() ? window()->backingStore() : nullptr;
        if (store && painter.paintEngine()->paintDevice() == store->paintDevice() && event->region().contains(rect()))
            paintedAt_ = mapTo(window(), QPoint(0, 0));
        return;
    }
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
    if (!takesOurRows(*target)) return false;
    copyRows(canvas_.pixels(), *target, QPoint(qRound(toDevice.dx()), qRound(toDevice.dy())), region);
    return true;
}
