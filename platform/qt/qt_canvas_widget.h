#pragma once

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
// however much it drew. Where it can, it shows them without the toolkit's paint pass.
class QtCanvasWidget : public QWidget {
public:
    explicit QtCanvasWidget(const CPCanvas& canvas);

    void changed(const PixelRect& r);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPending();
    // Puts the region on screen without a paint pass: its rows go straight into the
    // window's backing store, which is then flushed; false where that cannot be done
    // (see the definition) and a repaint must.
    bool showDirectly(const QRegion& region);
    // Shows the region by copying the canvas's rows straight into the image the painter
    // paints on, the window's backing store; false when that is not an image of our pixel
    // format, and the painter draws them.
    bool copyInto(QPainter& painter, const QRegion& region);

    const CPCanvas& canvas_;
    // What changed since the last repaint request: a few disjoint rectangles, so that
    // changes far apart (the ends of three curves) do not repaint all between them.
    std::vector<QRect> pending_;
};
