#include "platform/qt/qt_canvas_widget.h"

#include "platform/cp_canvas.h"
#include "platform/qt/qt_pixels.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>

#include <algorithm>

namespace {

// More rectangles than this are merged into their bounding rectangle.
constexpr std::size_t maxPending = 8;

bool touches(const QRect& a, const QRect& b) { return a.adjusted(-1, -1, 1, 1).intersects(b); }

// The canvases with changes not yet asked to be repainted. They are asked when the
// dispatch is next about to wait (or at showPendingCanvases()): a posted event of our
// own would cost a wake-up of the dispatcher and a dispatch in every period.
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
        for (const QPointer<QtCanvasWidget>& w : widgets)
            if (w) w->showPending();
    }

private:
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

void QtCanvasWidget::showPending()
{
    QRegion region;
    for (const QRect& r : pending_) region += r;
    pending_.clear();
    // The toolkit merges the requests of all widgets of a window into one paint and one
    // flush to the screen, at its next dispatch of events.
    update(region);
}

void showPendingCanvases() { pendingShows().showAll(); }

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
    const QImage image = wrapPixels(canvas_.pixels());
    // Rectangle by rectangle, in bands of at most 64 rows: the toolkit shares out a copy
    // of more rows to its worker threads, and waking them costs more than the copy.
    constexpr int bandRows = 64;
    for (const QRect& r : event->region())
        for (int y = r.top(); y <= r.bottom(); y += bandRows) {
            const QRect band(r.left(), y, r.width(), std::min(bandRows, r.bottom() + 1 - y));
            painter.drawImage(band, image, band);
        }
}
