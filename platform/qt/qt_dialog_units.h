#pragma once

#include <QFont>
#include <QRect>

// Dialog units of a dialog font: x in quarters of its average character width, y in
// eighths of its height.
class QtDialogUnits {
public:
    explicit QtDialogUnits(const QFont& font);
    QtDialogUnits(int averageCharWidth, int charHeight) : avgWidth_(averageCharWidth), height_(charHeight) {}

    // The dialog's font: the face asked for if it is installed, DejaVu Sans otherwise.
    static QFont dialogFont(const char* face, int points);

    int toPixelsX(int du) const;
    int toPixelsY(int du) const;
    QRect toPixels(int x, int y, int width, int height) const;

    int averageCharWidth() const { return avgWidth_; }
    int charHeight() const { return height_; }

private:
    int avgWidth_;
    int height_;
};
