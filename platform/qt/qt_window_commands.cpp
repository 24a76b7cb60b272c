/*
 * Builds the menus that copy, save and print a window, and runs what is chosen in them. Child
 * windows get the commands in their system menu; the frame gets a corner button and a background
 * menu. A picture made from the window's own contents is copied at once, one read from the screen
 * only after a delay. Saving and printing first run a modal dialog and share the last used folder.
 */
#include "platform/qt/qt_window_commands.h"

#include "platform/cp_printer.h"
#include "platform/cp_window.h"
#include "platform/system_metrics.h"
#include "platform/translation.h"

#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// A text of the program's catalogue, in the current language.
QString shown(const char* english) { return QString::fromUtf8(tr(english)); }

// A picture of the screen taken straight from a menu would show the menu itself, which
// the window system has not yet repainted away.
constexpr int menuGoneMs = 250;

// Where the last picture was saved or printed to a file, for the next dialog.
QString& lastFolder()
{
    // Read at the first call only: a later change of the working directory does not move it.
    static QString folder = QDir::currentPath();
    return folder;
}

// Calls `take` from the event loop once menuGoneMs has passed. As `context` is also the timer's
// receiver, nothing is called if the widget is destroyed in the meantime.
void copyLater(QWidget& context, QImage (*take)(QWidget&))
{
    QPointer<QWidget> w = &context;
    QTimer::singleShot(menuGoneMs, &context, [w, take] {
        if (w) copyImage(take(*w));
    });
}

// screenImage takes a const QWidget&, so a pointer to it does not convert to the function type
// copyLater expects.
QImage grabScreenOf(QWidget& w) { return screenImage(w); }

void saveAs(const CPWindow& window, QWidget& parent)
{
    const QString png = shown("PNG image (*.png)");
    const QString bmp = shown("Bitmap (*.bmp)");
    const QString name = QString::fromStdString(window.title()) + QStringLiteral(".png");
    QFileDialog dialog(&parent, shown("Save as"), QDir(lastFolder()).filePath(name));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({png, bmp});
    dialog.selectNameFilter(png);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The suffix added to a name typed without one follows the filter: "plot" becomes "plot.bmp"
    // once the bitmap filter is chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(filter == bmp ? QStringLiteral("bmp") : QStringLiteral("png"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;

    const QString path = dialog.selectedFiles().constFirst();
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A known suffix decides, in either case of letters, and the filter only settles the rest:
    // "plot.PNG" is written as PNG even under the bitmap filter, "plot.dat" under that filter as a
    // bitmap.
    const bool asBmp = suffix == QLatin1String("bmp")
        || (suffix != QLatin1String("png") && dialog.selectedNameFilter() == bmp);
    // The file name's bytes as the system takes them, whatever the locale's encoding.
    const Status saved =
        saveClientArea(window, QFile::encodeName(path).toStdString(), asBmp ? ImageFormat::Bmp : ImageFormat::Png);
    // The folder moves only after a successful save, so a failed one leaves the next suggestion as
    // it was.
    if (saved)
        lastFolder() = QFileInfo(path).absolutePath();
    else
        QMessageBox::warning(&parent, shown("Save as"),
                             shown("The picture was not saved.\n\n") + QFile::decodeName(saved.error().c_str()));
}

void print(const CPWindow& window, QWidget& parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(window.title()));
    // Without a printer the dialog can only print to a file: suggest one.
    if (QPrinterInfo::availablePrinters().isEmpty())
        printer.setOutputFileName(QDir(lastFolder()).filePath(QString::fromStdString(window.title()) + ".pdf"));
    QPrintDialog dialog(&printer, &parent);
    // paintPage makes a single page of the whole client area, so there is no selection or page
    // range to choose.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return;

    const Status printed = printClientArea(window, printer);
    // The output name is empty when a real printer was used; the folder then stays.
    if (printed && !printer.outputFileName().isEmpty())
        lastFolder() = QFileInfo(printer.outputFileName()).absolutePath();
    if (!printed)
        QMessageBox::warning(&parent, shown("Print"),
                             shown("The window was not printed.\n\n") + QString::fromStdString(printed.error()));
}

// A menu-bar corner button no taller than the bar's own items, so the bar keeps its
// measured height.
class CornerButton : public QToolButton {
public:
    QSize sizeHint() const override
    {
        // The bar adds its margin and panel width above and below the button, so both count twice.
        // With a bar of 20, a margin of 1 and a panel width of 1, the button gets at most 20 - 4 =
        // 16.
        const int margins = 2 * (style()->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, this)
                                 + style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this));
        QSize size = QToolButton::sizeHint();
        size.setHeight(std::min(size.height(), GetSystemMetrics(SM_CYMENU) - margins));
        return size;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// The menu belongs to `owner`, since neither setMenu() nor addMenu() takes ownership of it. Both
// entries go through copyLater, because topLevelWindowImage reads the screen too where it can.
QMenu* addFrameCopyMenu(QWidget& owner, QMainWindow& frame)
{
    auto* copy = new QMenu(shown("C&opy"), &owner);
    QPointer<QMainWindow> f = &frame;
    QObject::connect(copy->addAction(shown("&Window")), &QAction::triggered, &frame,
                     [f] { if (f) copyLater(*f, topLevelWindowImage); });
    QAction* screen = copy->addAction(shown("&Screen"));
    screen->setEnabled(canPictureTheScreen());
    QObject::connect(screen, &QAction::triggered, &frame, [f] { if (f) copyLater(*f, grabScreenOf); });
    return copy;
}

}  // namespace

void addChildWindowCommands(CPWindow& window, QMdiSubWindow& child)
{
    QMenu* system = child.systemMenu();
    // Without a system menu there is no place for the commands, and the right click below would
    // have nothing to open.
    if (!system) return;
    CPWindow* w = &window;
    QMdiSubWindow* c = &child;  // the menu and its actions die with the sub-window

    system->addSeparator();
    QMenu* copy = system->addMenu(shown("C&opy"));
    QObject::connect(copy->addAction(shown("&Content")), &QAction::triggered, &child,
                     [w] { copyImage(clientAreaImage(*w)); });
    // No delay is needed here: the sub-window is rendered by itself, so an open menu does not get
    // into the picture.
    QObject::connect(copy->addAction(shown("&Window")), &QAction::triggered, &child,
                     [c] { copyImage(childWindowImage(*c)); });
    QAction* screen = copy->addAction(shown("&Screen"));
    screen->setEnabled(canPictureTheScreen());
    QObject::connect(screen, &QAction::triggered, &child, [c] { copyLater(*c, grabScreenOf); });
    QObject::connect(system->addAction(shown("Save &as...")), &QAction::triggered, &child,
                     [w, c] { saveAs(*w, *c); });
    QObject::connect(system->addAction(shown("&Print...")), &QAction::triggered, &child,
                     [w, c] { print(*w, *c); });

    // The client widget must already be set when this function is called, or the right click is
    // not hooked up.
    if (QWidget* client = child.widget()) {
        client->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(client, &QWidget::customContextMenuRequested, &child,
                         [c, client](const QPoint& at) { c->systemMenu()->exec(client->mapToGlobal(at)); });
    }
}

void addFrameCommands(QMainWindow& frame, QMdiArea& area)
{
    auto* button = new CornerButton;
    button->setObjectName(QStringLiteral("frameCopyButton"));
    // Alt+C: the letter of the child windows' "C&opy" is the Options menu's on this bar.
    button->setText(shown("&Copy"));
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMenu(addFrameCopyMenu(*button, frame));
    // The button was made without a parent; the menu bar takes ownership of it here.
    frame.menuBar()->setCornerWidget(button, Qt::TopRightCorner);

    auto* background = new QMenu(&area);
    background->setObjectName(QStringLiteral("frameBackgroundMenu"));
    background->addMenu(addFrameCopyMenu(*background, frame));
    for (QWidget* target : {static_cast<QWidget*>(&area), static_cast<QWidget*>(frame.menuBar())}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        // The cursor position is already in screen coordinates, so one handler serves both widgets
        // without mapping. The menu belongs to the area, and the connections end with it.
        QObject::connect(target, &QWidget::customContextMenuRequested, background,
                         [background] { background->popup(QCursor::pos()); });
    }
}
