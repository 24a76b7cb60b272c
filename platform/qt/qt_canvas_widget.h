#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <vector>

class CPCanvas;
class QPainter;
struct PixelRect;

// The client area of a child window: shows the canvas's retained pixels. The canvas
// reports every primitive it draws; the widget gathers them and shows their union when
// the program next dispatches events, so that a period costs one showing per window
// however much it drew. Where it can, it shows them without the toolkit's paint pass,
// and the changes of all canvases go to the screen together: when a dispatch is about
// to wait for events, or at showPendingCanvases().
class QtCanvasWidget : public QWidget {
public:
    explicit QtCanvasWidget(const CPCanvas& canvas);

    void changed(const PixelRect& r);

    // Shows what changed: copied into the window's backing store, whose region to flush
    // is added to `flush`, or else through a repaint.
    void showPending(QRegion& flush);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Puts the region's rows straight into the window's backing store, without a paint
    // pass, or asks for a whole repaint where the canvas moved since the last; false
    // where that cannot be done (see the definition) and a repaint of the region must.
    bool copyToStore(const QRegion& region, QRegion& flush);
    // Shows the region by copying the canvas's rows straight into the image the painter
    // paints on, the window's backing store; false when that is not an image of our pixel
    // format, and the painter draws them.
    bool copyInto(QPainter& painter, const QRegion& region);

    const CPCanvas& canvas_;
    // What changed since the last repaint request: a few disjoint rectangles, so that
    // changes far apart (the ends of three curves) do not repaint all between them.
    std::vector<QRect> pending_;
    // Where in its window the canvas was when the toolkit last painted all of it into
    // the window's store; none before the first.
    QPoint paintedAt_{-1, -1};
};

// Shows what changed on every canvas now; for a dispatch that does not wait.
void showPendingCanvases();
