/*
 * Exercises copying, saving and printing of windows through their menu actions or through the save
 * and print functions. Most tests draw the same small picture, send it to the clipboard, a file or
 * a page, and turn the result back into rows of characters to compare with what was drawn. The
 * failure tests arrange a target that cannot be written, then check the message and that the
 * folder or the old file is unchanged. The clipboard, the print frame, the file size limit and the
 * injected write failure reach beyond a single test, so each is cleared or put back.
 */
#include "outcome_message.h"
#include "frame_fixture.h"
#include "picture.h"
#include "write_targets.h"

#include "platform/cp_printer.h"
#include "platform/qt/qt_window_commands.h"
#include "platform/qt/qt_access.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Goes through RGB32 first, whose pixels read back with full alpha. Without that, the comparison
// would depend on the format in which the clipboard or an image loader delivers the picture.
PixelBuffer toPixels(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    PixelBuffer buf(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            buf.setPixel(x, y, rgb.pixel(x, y));
    return buf;
}

// Lists one level of the menu in its order, with the ampersands kept and separators left out. A
// null menu gives an empty list, so a missing submenu shows up as a failed comparison.
std::vector<std::string> texts(const QMenu* menu)
{
    std::vector<std::string> t;
    if (menu)
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) t.push_back(a->text().toStdString());
    return t;
}

// Compares the whole text, ampersand included, on one level of the menu only. The result is null
// both for a null menu and for a text that is not there.
QAction* actionNamed(const QMenu* menu, const char* text)
{
    if (menu)
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String(text)) return a;
    return nullptr;
}

// A file that cannot be opened reads as empty, just like an empty file.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The canvas of every test below: a black bar, a grey box with its outline, a red tick.
const std::vector<std::string> drawn = {
    "####....",
    "....###.",
    "....#o#r",
    "....###r",
};

class WindowCommands : public FrameFixture {
protected:
    void SetUp() override
    {
        makeFrame();
        // The clipboard belongs to the application and outlives a test. An image left by an
        // earlier test would pass for the result of a copy, and would break the check that the
        // frame's copy arrives later.
        QGuiApplication::clipboard()->clear();
    }

    // Paints the picture in the table above. A line leaves out its end point: from (0, 0) to (4,
    // 0) it fills columns 0 to 3, and the red tick from (7, 3) up to (7, 1) fills rows 3 and 2.
    // The rectangle includes both corners, so it takes columns 4 to 6 and rows 1 to 3, with the
    // single grey pixel at (5, 2) inside.
    CPWindow& drawnWindow()
    {
        CPWindow& w = addWindow("Graphics", {8, 4}, {10, 10});
        CPCanvas& c = w.canvas();
        c._move(0, 0);
        c._draw(4, 0);
        c._rectangle(4, 1, 6, 3);
        c.penColor(CPColor::toRGB(cpcolor::lightRed));
        c._move(7, 3);
        c._draw(7, 1);
        return w;
    }

    // The cast is not checked at run time; it relies on the widget behind a child window being a
    // QMdiSubWindow.
    static QMdiSubWindow& sub(CPWindow& w) { return *static_cast<QMdiSubWindow*>(qtWidget(w)); }
};

TEST_F(WindowCommands, ChildSystemMenuEndsWithCopySaveAsAndPrint)
{
    CPWindow& w = drawnWindow();
    const QMenu* system = sub(w).systemMenu();
    const std::vector<std::string> all = texts(system);
    // Must stop the test here, since with fewer than three entries end() - 3 below would point
    // before the beginning.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(all.end() - 3, all.end()),
              (std::vector<std::string>{"C&opy", "Save &as...", "&Print..."}));
    const QAction* copy = actionNamed(system, "C&opy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(texts(copy->menu()), (std::vector<std::string>{"&Content", "&Window", "&Screen"}));
    // The toolkit's own entries are still there.
    EXPECT_NE(actionNamed(system, "&Close"), nullptr);
}

TEST_F(WindowCommands, FrameOffersCopyWindowAndScreenOnTheMenuBarAndItsBackground)
{
    // The button, and the background menu below, are found by their object names, so these names
    // have to match those the frame gives them.
    const auto* button = qtWidget(*frame)->findChild<QToolButton*>("frameCopyButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "&Copy");
    EXPECT_EQ(texts(button->menu()), (std::vector<std::string>{"&Window", "&Screen"}));

    const auto* background = qtWidget(*frame)->findChild<QMenu*>("frameBackgroundMenu");
    ASSERT_NE(background, nullptr);
    const QAction* copy = actionNamed(background, "C&opy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(texts(copy->menu()), (std::vector<std::string>{"&Window", "&Screen"}));
}

TEST_F(WindowCommands, CopyContentPutsExactlyTheCanvasOnTheClipboard)
{
    CPWindow& w = drawnWindow();
    QAction* content = actionNamed(actionNamed(sub(w).systemMenu(), "C&opy")->menu(), "&Content");
    ASSERT_NE(content, nullptr);
    // The action runs inside trigger(), and the clipboard is read straight after it with no events
    // dispatched. The content copy therefore has to be finished when the action returns, unlike
    // the frame's window copy further down.
    content->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(picture(toPixels(copied)), rows(drawn));
}

TEST_F(WindowCommands, CopyWindowHoldsCaptionAndFrameAroundTheClientArea)
{
    CPWindow& w = drawnWindow();
    QMdiSubWindow& child = sub(w);
    actionNamed(actionNamed(child.systemMenu(), "C&opy")->menu(), "&Window")->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), child.size());
    // The margins of the child window say where the client area starts within the copied image.
    // The 8 x 4 pixels cut out there must be the canvas itself.
    const QMargins m = child.contentsMargins();
    ASSERT_GT(m.top(), m.bottom()) << "the caption lies above the client area";
    EXPECT_EQ(picture(toPixels(copied.copy(m.left(), m.top(), 8, 4))), rows(drawn));
}

TEST_F(WindowCommands, FrameCopyWindowArrivesOnceTheMenuIsGone)
{
    const auto* button = qtWidget(*frame)->findChild<QToolButton*>("frameCopyButton");
    ASSERT_NE(button, nullptr);
    // The first entry is "&Window", as the test of the frame's menus checks.
    button->menu()->actions().at(0)->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull()) << "taken later, not from under the menu";
    QElapsedTimer clock;
    clock.start();
    // The copy is made from the event loop, so events have to be dispatched until the image
    // arrives. After three seconds the loop gives up, and the size comparison below fails on the
    // empty image.
    while (QGuiApplication::clipboard()->image().isNull() && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), qtWidget(*frame)->frameGeometry().size());
}

TEST_F(WindowCommands, SavedFileLoadsBackAsTheCanvasInBothFormats)
{
    CPWindow& w = drawnWindow();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [name, format] : {std::pair{"graphics.png", ImageFormat::Png},
                                       std::pair{"graphics.bmp", ImageFormat::Bmp}}) {
        const QString path = dir.filePath(name);
        EXPECT_EQ(messageOf(saveClientArea(w, path.toStdString(), format)), "") << name;
        QImage loaded;
        ASSERT_TRUE(loaded.load(path, format == ImageFormat::Png ? "PNG" : "BMP")) << name;
        // Both formats keep these colours without loss, so the loaded picture has to match to the
        // pixel.
        EXPECT_EQ(picture(toPixels(loaded)), rows(drawn)) << name;
    }
    // Hidden files are listed too, so a temporary file left beside the two pictures would raise
    // the count above 2.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary left";
}

// A save that cannot finish says why and leaves what was there before.
struct FailedSave {
    const char* name;
    // Sets the target path and may create entries in the folder or change its permissions. The
    // test lists the folder only afterwards, so whatever is arranged here belongs to the state
    // that must be kept.
    bool (*prepare)(const QString& folder, QString& target);  // false: not possible here
};

const FailedSave failedSaves[] = {
    {"ParentIsAFile",
     [](const QString& folder, QString& target) {
         // The file is closed when the lambda returns and stays behind as an empty file, which the
         // target path then uses as if it were a folder.
         QFile f(folder + "/notes.txt");
         f.open(QIODevice::WriteOnly);
         target = folder + "/notes.txt/graphics.png";
         return true;
     }},
    {"FolderMissing",
     [](const QString& folder, QString& target) {
         target = folder + "/no such folder/graphics.png";
         return true;
     }},
    {"TargetIsAFolder",
     [](const QString& folder, QString& target) {
         target = folder + "/graphics.png";
         // A folder takes the name of the picture, so no file can replace it. If it cannot be
         // made, the case is skipped.
         return QDir(folder).mkdir("graphics.png");
     }},
    {"FolderReadOnly",
     [](const QString& folder, QString& target) {
         // Without write permission no entry can be created in the folder, neither the picture nor
         // a temporary file. For the superuser the permissions are not even touched, as the first
         // condition already fails.
         target = folder + "/graphics.png";
         // Permissions do not stop the superuser.
         return geteuid() != 0 && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
     }},
};

void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.name; }

class FailedSaves : public WindowCommands, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaves, ReportTheFileAndLeaveTheFolderAsItWas)
{
    CPWindow& w = drawnWindow();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString target;
    const bool possible = GetParam().prepare(dir.path(), target);
    if (!possible) {
        // A folder without write permission could not be emptied by QTemporaryDir, so the
        // permissions come back before the skip leaves the test.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "cannot be arranged here";
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const std::string error = messageOf(saveClientArea(w, target.toStdString(), ImageFormat::Png));
    // Put back right after the save and before the checks, for the same cleanup. The message is
    // already held in a string by then.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_NE(error.find(target.toStdString()), std::string::npos) << error;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedSaves, ::testing::ValuesIn(failedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// Save as writes through the file writer: the same targets, the same outcomes.
class SaveAsTargets : public WindowCommands, public ::testing::WithParamInterface<write_targets::TargetCase> {};

TEST_P(SaveAsTargets, WriteAWholePictureOrLeaveTheFolderAsItWas)
{
    CPWindow& w = drawnWindow();
    // The expected bytes come from encoding the same canvas here, so the test is about what
    // reaches the target, not about the encoder.
    const std::optional<std::string> png = encodeImage(w.canvas().pixels(), ImageFormat::Png);
    ASSERT_TRUE(png);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The shared helper sets up the target and judges the outcome; this test supplies the folder,
    // the expected bytes and the call that saves. The folder name is passed as the bytes the file
    // system uses.
    write_targets::expectWriteToTarget(GetParam(), QFile::encodeName(dir.path()).toStdString(), *png,
                                       [&](const std::string& target) {
                                           return saveClientArea(w, target, ImageFormat::Png);
                                       });
}

INSTANTIATE_TEST_SUITE_P(Table, SaveAsTargets, ::testing::ValuesIn(write_targets::writeTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// A full disk, made by a file size limit, which holds for the superuser too.
TEST_F(WindowCommands, SaveOnAFullDiskKeepsTheExistingFileWhole)
{
    CPWindow& w = drawnWindow();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("graphics.bmp");
    const QByteArray previous = "the previous picture";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(previous);
    }

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    rlimit small = saved;
    small.rlim_cur = 64;  // a bitmap of 8 x 4 pixels takes more than 100 bytes
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored the write fails with an error instead, which the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = messageOf(saveClientArea(w, target.toStdString(), ImageFormat::Bmp));
    // The limit goes back before the signal handler and before any check. It holds for every file
    // the process writes, and the default handler must not be active while the limit is still
    // small.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(error.find(target.toStdString()), std::string::npos) << error;
    EXPECT_EQ(contents(target), previous) << contents(target).size();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"graphics.bmp"});
}

// A 4 x 2 canvas, a red tick on white in its bottom row, painted onto a white page.
struct PrintCase {
    const char* name;
    bool framed;
    int pageWidth, pageHeight;
    std::vector<std::string> page;
};

// Each picture is scaled by the largest factor that fits, here a whole number. On the framed 16 x
// 8 page a frame one pixel thick leaves 14 x 6, so the 4 x 2 canvas grows by 3 to 12 x 6 and is
// centred across the page with its frame. On the 10 x 9 page the width allows only a factor of 2,
// giving 8 x 4 inside a 10 x 6 frame, with three empty rows below. Without a frame 16 x 8 takes a
// factor of 4.
const PrintCase printCases[] = {
    {"FramedWidePage", true, 16, 8,
     {".##############.",
      ".#............#.",
      ".#............#.",
      ".#............#.",
      ".#rrrrrr......#.",
      ".#rrrrrr......#.",
      ".#rrrrrr......#.",
      ".##############."}},
    {"FramedTallPageKeepsToTheTop", true, 10, 9,
     {"##########",
      "#........#",
      "#........#",
      "#rrrr....#",
      "#rrrr....#",
      "##########",
      "..........",
      "..........",
      ".........."}},
    {"UnframedFillsThePage", false, 16, 8,
     {"................",
      "................",
      "................",
      "................",
      "rrrrrrrr........",
      "rrrrrrrr........",
      "rrrrrrrr........",
      "rrrrrrrr........"}},
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class PrintLayout : public WindowCommands, public ::testing::WithParamInterface<PrintCase> {
protected:
    void TearDown() override
    {
        // The print frame is set for the class, not for one window, so the unframed case would
        // otherwise carry over into later tests.
        CPWindow::setPrintFrame(CPColor::toRGB(cpcolor::black), CPColor::toRGB(cpcolor::none), true);
        WindowCommands::TearDown();
    }
};

TEST_P(PrintLayout, PictureIsScaledIntoThePageWithinItsFrame)
{
    const PrintCase& p = GetParam();
    CPWindow& w = addWindow("Graphics", {4, 2}, {0, 0});
    w.canvas().penColor(CPColor::toRGB(cpcolor::lightRed));
    w.canvas()._move(0, 1);
    // The end point is left out, so columns 0 and 1 are red; at a factor of 3 they become the six
    // red columns of the first page.
    w.canvas()._draw(2, 1);
    CPWindow::setPrintFrame(CPColor::toRGB(cpcolor::black), CPColor::toRGB(cpcolor::none), p.framed);

    QImage page(p.pageWidth, p.pageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the page before the
        // pixels are read.
        QPainter painter(&page);
        paintFramedPicture(painter, clientAreaImage(w), page.rect(), 1);
    }
    EXPECT_EQ(picture(toPixels(page)), rows(p.page));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintLayout, ::testing::ValuesIn(printCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowCommands, PrintingToPdfWritesADocumentAndReportsAFileItCannotWrite)
{
    CPWindow& w = drawnWindow();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);

    printer.setOutputFileName(dir.filePath("graphics.pdf"));
    EXPECT_EQ(messageOf(printClientArea(w, printer)), "");
    const QByteArray pdf = contents(dir.filePath("graphics.pdf"));
    // The header at the start and the end marker at the finish together show that the document was
    // not cut short. Trimming allows for a line break after the marker.
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(16).toStdString();
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));

    // The same printer object is used again, so only the file name differs between the success and
    // the failure.
    printer.setOutputFileName(dir.filePath("no such folder/graphics.pdf"));
    EXPECT_NE(messageOf(printClientArea(w, printer)), "");
}

// Print to File goes through the file writer: a FIFO is never opened (the program would
// wait for a reader), and a full disk keeps the old document whole.
TEST_F(WindowCommands, PrintingToAFifoOrAFullDiskSaysWhyAndKeepsTheOldDocument)
{
    CPWindow& w = drawnWindow();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);

    const std::string fifo = QFile::encodeName(dir.filePath("Graphics.pdf")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // A reader, so that a write into the FIFO would not block the test but show.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    printer.setOutputFileName(dir.filePath("Graphics.pdf"));
    EXPECT_EQ(messageOf(printClientArea(w, printer)), "cannot write " + fifo + ": not a regular file");
    char byte = 0;
    // A read gives 0 when no writer has the FIFO open and -1 when one has it open but has sent
    // nothing. A result of 1 would mean that document bytes had arrived.
    EXPECT_LE(::read(reader, &byte, 1), 0) << "the document went into the FIFO";
    ::close(reader);

    const std::string pdf = QFile::encodeName(dir.filePath("old.pdf")).toStdString();
    printer.setOutputFileName(dir.filePath("old.pdf"));
    ASSERT_EQ(messageOf(printClientArea(w, printer)), "");
    const QByteArray old = contents(dir.filePath("old.pdf"));
    ASSERT_GT(old.size(), 200);
    // Failing halfway through the size of the old document means that a part has already been
    // written when the error comes, as on a disk that fills up.
    file_writer::failWritesAfterForTests(old.size() / 2, ENOSPC);
    EXPECT_EQ(messageOf(printClientArea(w, printer)), "cannot write " + pdf + ": No space left on device");
    // Switches the injected failure off again before the checks, since it would otherwise hit
    // later writes in this process.
    file_writer::failWritesAfterForTests(-1, 0);
    EXPECT_EQ(contents(dir.filePath("old.pdf")), old);
    // QDir::System makes the listing include the FIFO. The two entries are the FIFO and old.pdf,
    // so no temporary file may remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

}  // namespace
