#include "platform/cp_document_window.h"

#include "platform/cp_frame.h"
#include "platform/translation.h"
#include "platform/qt/qt_access.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {


// The anchor of a heading as Markdown links name it, as GitHub makes it: lower case, the
// spaces as hyphens, without punctuation ("Die Kommandozeile" is "die-kommandozeile").
QString headingAnchor(const QString& heading)
{
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == '-' || c == '_') anchor += c;
        else if (c == ' ') anchor += '-';
    }
    return anchor;
}

// Qt's Markdown reader gives the headings no anchors: each gets the one its links name,
// so that a link to "#sprache" scrolls to the heading "Sprache".
void nameHeadings(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0) continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat anchor;
        anchor.setAnchor(true);
        anchor.setAnchorNames({headingAnchor(block.text())});
        cursor.mergeCharFormat(anchor);
    }
}

// A document's window. A link to a heading of the same document scrolls there; Qt would
// load the document again, which loses the headings' anchors.
class DocumentBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override
    {
        const QUrl target = source().resolved(url);
        if (url.hasFragment() && target.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment)) {
            scrollToAnchor(url.fragment());
            return;
        }
        QTextBrowser::doSetSource(url, type);
        nameHeadings(*document());
        if (url.hasFragment()) scrollToAnchor(url.fragment());
    }
};

QPointer<QTextBrowser> shown;
std::string shownPath;

}  // namespace

void CPDocumentWindow::show(const std::string& title, const std::string& path)
{
    QWidget* frame = CPFrame::current() ? qtWidget(*CPFrame::current()) : nullptr;
    const QString file = QString::fromStdString(path);
    if (!QFile(file).open(QIODevice::ReadOnly)) {
        QMessageBox::warning(frame, QString::fromStdString(title),
                             QString::fromUtf8(tr("The document cannot be read:\n")) + file);
        return;
    }
    if (!shown) {
        // A window of its own that belongs to the frame: it shares its icon and goes with it.
        shown = new DocumentBrowser(frame);
        shown->setWindowFlag(Qt::Window);
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->setOpenExternalLinks(true);
        const QRect screen = shown->screen() ? shown->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        shown->resize(std::min(900, screen.width() * 2 / 3), screen.height() * 3 / 4);
        // Placed by the program, not left to a window manager that may put its foot below
        // the screen's edge: in the middle of the screen, with room for the decorations.
        shown->move(screen.center() - shown->rect().center());
    }
    shown->setWindowTitle(QString::fromStdString(title));
    shown->setSource(QUrl::fromLocalFile(file), QTextDocument::MarkdownResource);
    shownPath = path;
    shown->show();
    shown->raise();
    shown->activateWindow();
}

std::string CPDocumentWindow::shownPathForTests() { return shown && shown->isVisible() ? shownPath : std::string(); }

std::string CPDocumentWindow::shownTextForTests()
{
    return shown && shown->isVisible() ? shown->toPlainText().toStdString() : std::string();
}

void CPDocumentWindow::closeForTests()
{
    delete shown.data();
    shownPath.clear();
}
