#pragma once

#include <QWidget>

class CPCanvas;
struct PixelRect;

// The client area of a child window: shows the canvas's retained pixels and repaints
// only what the canvas reports as changed.
class QtCanvasWidget : public QWidget {
public:
    explicit QtCanvasWidget(const CPCanvas& canvas);

    void changed(const PixelRect& r);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CPCanvas& canvas_;
};
