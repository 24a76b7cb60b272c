#include "platform/qt/qt_canvas_widget.h"

#include "platform/cp_canvas.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

QtCanvasWidget::QtCanvasWidget(const CPCanvas& canvas) : canvas_(canvas)
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(canvas.width(), canvas.height());
}

void QtCanvasWidget::changed(const PixelRect& r)
{
    if (!r.isEmpty()) update(QRect(r.left, r.top, r.width(), r.height()));
}

void QtCanvasWidget::paintEvent(QPaintEvent* event)
{
    const PixelBuffer& pixels = canvas_.pixels();
    // Wraps the buffer's memory: 0xFFRRGGBB is Qt's RGB32.
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), pixels.width(), pixels.height(),
                       pixels.bytesPerLine(), QImage::Format_RGB32);
    QPainter painter(this);
    const QRect r = event->rect();
    painter.drawImage(r, image, r);
}
