#pragma once

#include <QRect>
#include <QWidget>

#include <vector>

class CPCanvas;
struct PixelRect;

// The client area of a child window: shows the canvas's retained pixels through the
// toolkit's own paint path. The canvas reports every primitive it draws; the widget
// gathers them and asks for one repaint of their union when the program next
// dispatches events (or the dispatch is about to wait), so that however many periods
// drew in between, the window is painted once.
class QtCanvasWidget : public QWidget {
public:
    explicit QtCanvasWidget(const CPCanvas& canvas);

    void changed(const PixelRect& r);

    // Asks the toolkit to repaint what changed since the last request.
    void showPending();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CPCanvas& canvas_;
    // What changed since the last repaint request: a few disjoint rectangles, so that
    // changes far apart (the ends of three curves) do not repaint all between them.
    std::vector<QRect> pending_;
};

// Asks for the repaints of every canvas that changed; for a dispatch that does not wait.
void showPendingCanvases();
