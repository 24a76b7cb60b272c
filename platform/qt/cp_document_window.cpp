#include "platform/cp_document_window.h"

#include "platform/cp_frame.h"
#include "platform/translation.h"
#include "platform/qt/qt_access.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollBar>
#include <QTextFragment>
#include <QTextImageFormat>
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

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// The frame's enabled item with the key `key`, if any: the guide window answers the
// program's keys as the menu does.
QAction* frameItem(const QKeySequence& key)
{
    auto* frame = CPFrame::current() ? qobject_cast<QMainWindow*>(qtWidget(*CPFrame::current())) : nullptr;
    if (!frame || !frame->menuBar()) return nullptr;
    for (QAction* popup : frame->menuBar()->actions())
        if (popup->menu())
            for (QAction* item : popup->menu()->actions())
                if (item->shortcut() == key && item->isEnabled()) return item;
    return nullptr;
}

// A document's window. A link to a heading of the same document scrolls there; Qt would
// load the document again, which loses the headings' anchors. Escape and Ctrl+W close it,
// Alt+Left goes back to where a link was followed from, Ctrl+Q ends the program as the
// menu does, F1 brings it to the front. Pictures wider than the page are shown at its width.
class DocumentBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override
    {
        const QUrl target = source().resolved(url);
        if (url.hasFragment() && target.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment)) {
            back_.push_back(verticalScrollBar()->value());
            scrollToAnchor(url.fragment());
            return;
        }
        back_.clear();
        QTextBrowser::doSetSource(url, type);
        nameHeadings(*document());
        fitPictures();
        if (url.hasFragment()) scrollToAnchor(url.fragment());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const QKeyCombination key = event->keyCombination();
        if (key == QKeyCombination(Qt::Key_Escape) || key == (Qt::CTRL | Qt::Key_W)) {
            close();
        } else if (key == (Qt::ALT | Qt::Key_Left)) {
            if (back_.empty()) {
                backward();
            } else {
                verticalScrollBar()->setValue(back_.back());
                back_.pop_back();
            }
        } else if (key == (Qt::CTRL | Qt::Key_Q)) {
            if (QAction* exit = frameItem(QKeySequence(key))) {
                close();
                exit->trigger();
            }
        } else if (key == QKeyCombination(Qt::Key_F1)) {
            raise();
            activateWindow();
        } else {
            QTextBrowser::keyPressEvent(event);
            return;
        }
        event->accept();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QTextBrowser::resizeEvent(event);
        fitPictures();
    }

private:
    // Each picture at its own size, or at the page's width where it is wider, its
    // proportions kept.
    void fitPictures()
    {
        const int room = viewport()->width() - 2 * int(document()->documentMargin()) - 2;
        if (room <= 0) return;
        // Found first, changed after: a change of format may split the fragments.
        std::vector<std::pair<int, QTextImageFormat>> changes;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.charFormat().isImageFormat()) continue;
                QTextImageFormat picture = fragment.charFormat().toImageFormat();
                const QSize natural = naturalSize(picture.name());
                if (natural.isEmpty()) continue;
                const int width = std::min(natural.width(), room);
                if (std::lround(picture.width()) == width) continue;
                picture.setWidth(width);
                picture.setHeight(double(natural.height()) * width / natural.width());
                for (int at = fragment.position(); at < fragment.position() + fragment.length(); ++at)
                    changes.emplace_back(at, picture);
            }
        }
        QTextCursor cursor(document());
        for (const auto& [at, picture] : changes) {
            cursor.setPosition(at);
            cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
    }

    QSize naturalSize(const QString& name)
    {
        const QVariant data = document()->resource(QTextDocument::ImageResource, QUrl(name));
        if (data.metaType().id() == QMetaType::QImage) return data.value<QImage>().size();
        if (data.metaType().id() == QMetaType::QPixmap) return data.value<QPixmap>().size();
        if (data.metaType().id() == QMetaType::QByteArray) return QImage::fromData(data.toByteArray()).size();
        return {};
    }

    std::vector<int> back_;  // the places links were followed from, the last one last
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
