#include "platform/qt/qt_window_pictures.h"

#include "platform/cp_printer.h"
#include "platform/cp_window.h"
#include "platform/file_writer.h"
#include "platform/qt/qt_pixels.h"
#include "platform/translation.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QColor toQColor(CPColor c) { return QColor::fromRgb(c.argb()); }

struct PrintFrame {
    bool on;
    CPColor line;
    CPColor fill;
};

// The window's print frame; where it names no colour, the printer's frame stands in.
PrintFrame printFrame()
{
    if (!CPWindow::printFrameColor().isNone())
        return {CPWindow::printFramed(), CPWindow::printFrameColor(), CPWindow::printFrameFill()};
    return {CPWindow::printFramed(), CPPrinter::frameColor(), CPPrinter::frameFill()};
}

}  // namespace

QImage clientAreaImage(const CPWindow& window)
{
    const PixelBuffer& pixels = window.canvas().pixels();
    const QImage view = wrapPixels(pixels);
    return view.copy();
}

QImage childWindowImage(QWidget& child) { return child.grab().toImage(); }

bool canPictureTheScreen()
{
    // Wayland gives clients no picture of the screen; its screenshot portal is not asked.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QImage topLevelWindowImage(QWidget& window)
{
    if (!canPictureTheScreen()) return window.grab().toImage();
    QScreen* screen = window.screen();
    const QRect outer = window.frameGeometry();
    QImage shot;
    if (screen) {
        const QPoint at = outer.topLeft() - screen->geometry().topLeft();
        shot = screen->grabWindow(0, at.x(), at.y(), outer.width(), outer.height()).toImage();
    }
    // Some window systems give no pictures of the screen: then the window draws itself,
    // without the decorations the window manager adds.
    return shot.isNull() ? window.grab().toImage() : shot;
}

QImage screenImage(const QWidget& onScreenOf)
{
    if (!canPictureTheScreen()) return QImage();
    QScreen* screen = onScreenOf.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage() : QImage();
}

void copyImage(const QImage& image)
{
    if (image.isNull()) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(image);
}

Status saveClientArea(const CPWindow& window, const std::string& path, ImageFormat format)
{
    return saveImageFile(window.canvas().pixels(), path, format);
}

void paintFramedPicture(QPainter& painter, const QImage& picture, const QRect& page, int lineWidth)
{
    if (picture.isNull() || page.isEmpty()) return;
    const PrintFrame frame = printFrame();
    const bool framed = frame.on && !frame.line.isNone();
    const int t = framed ? std::max(1, lineWidth) : 0;
    const QRect inner = page.adjusted(t, t, -t, -t);
    if (inner.isEmpty()) return;

    const QSize size = picture.size().scaled(inner.size(), Qt::KeepAspectRatio);
    const QRect target(QPoint(inner.left() + (inner.width() - size.width()) / 2, inner.top()), size);
    if (frame.on && !frame.fill.isNone()) painter.fillRect(target, toQColor(frame.fill));
    // Whole canvas pixels become blocks of the page: the plots stay sharp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, picture);
    if (framed) {
        const QRect outer = target.adjusted(-t, -t, t, t);
        const QColor c = toQColor(frame.line);
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), t), c);
        painter.fillRect(QRect(outer.left(), outer.bottom() - t + 1, outer.width(), t), c);
        painter.fillRect(QRect(outer.left(), target.top(), t, target.height()), c);
        painter.fillRect(QRect(outer.right() - t + 1, target.top(), t, target.height()), c);
    }
}

namespace {

enum class Painted { page, notBegun, notFinished };

// The page: the picture, framed, with a hairline of half a typographic point.
Painted paintPage(const CPWindow& window, QPaintDevice& device, int resolution)
{
    QPainter painter;
    if (!painter.begin(&device)) return Painted::notBegun;
    paintFramedPicture(painter, clientAreaImage(window), painter.viewport(), std::max(1, resolution / 144));
    return painter.end() ? Painted::page : Painted::notFinished;
}

}  // namespace

Status printClientArea(const CPWindow& window, QPrinter& printer)
{
    const QString file = printer.outputFileName();
    if (printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
        // Print to File: the document is made in memory with the printer's page and goes
        // through the file writer, which never opens a FIFO or a device and keeps the old
        // file whole when the disk is full.
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            writer.setPageLayout(printer.pageLayout());
            writer.setResolution(printer.resolution());
            writer.setTitle(printer.docName());
            writer.setCreator(printer.creator());
            if (paintPage(window, writer, printer.resolution()) != Painted::page)
                return Failure{trArgs("cannot print %1: the page was not finished", {window.title()})};
        }
        return file_writer::writeFile(QFile::encodeName(file).toStdString(), pdf.data().toStdString());
    }
    switch (paintPage(window, printer, printer.resolution())) {
    case Painted::page:
        return {};
    case Painted::notBegun:
        return Failure{file.isEmpty() ? trArgs("cannot print %1: the printer does not answer", {window.title()})
                                      : trArgs("cannot write %1: the file cannot be created", {file.toStdString()})};
    case Painted::notFinished:
        break;
    }
    return Failure{trArgs("cannot print %1: the page was not finished", {window.title()})};
}
