/*
 * Asks the user for a save path and shows warnings in modal dialogs, with file_dialog_answers
 * consulted first so that a supplied answer replaces the dialog. The request's kinds become name
 * filters in the same order, which lets the chosen filter's position be handed back as the index
 * of the kind. The folder of the last accepted path is kept for the whole run, and the next dialog
 * starts there.
 */
#include "platform/cp_file_dialog.h"

#include "platform/cp_window_base.h"
#include "platform/file_dialog_answers.h"
#include "platform/qt/qt_access.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>

namespace {

// Where the last file was saved, for the next dialog.
QString& lastFolder()
{
    static QString folder = QDir::currentPath();
    return folder;
}

QString filterOf(const CPSaveRequest::Kind& kind)
{
    // A kind named "PNG file" with extension "png" gives "PNG file (*.png)".
    return QString::fromStdString(kind.name + " (*." + kind.extension + ")");
}

}  // namespace

std::optional<std::string> CPFileDialog::askSavePath(CPWindowBase* parent, const CPSaveRequest& request,
                                                     std::size_t* kind)
{
    bool answered = false;
    // The flag is separate from the answer because an empty answer is itself valid: it means
    // cancelled.
    if (auto answer = file_dialog_answers::answer(request, kind, answered); answered) return answer;
    QFileDialog dialog(parent ? qtWidget(*parent) : nullptr, QString::fromStdString(request.title),
                       QDir(lastFolder()).filePath(QString::fromStdString(request.suggestedName)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const auto& kind : request.kinds) filters << filterOf(kind);
    dialog.setNameFilters(filters);
    if (!request.kinds.empty()) {
        dialog.selectNameFilter(filters.constFirst());
        dialog.setDefaultSuffix(QString::fromStdString(request.kinds.front().extension));
    }
    // The default suffix follows the chosen filter; otherwise a name typed without an extension
    // would get the first kind's.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        for (const auto& kind : request.kinds)
            if (filterOf(kind) == filter) dialog.setDefaultSuffix(QString::fromStdString(kind.extension));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    lastFolder() = QFileInfo(path).absolutePath();
    // Without kinds indexOf gives -1, which is raised to 0.
    if (kind) *kind = std::size_t(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
    // The name's bytes as the system takes them, whatever the locale's encoding.
    return QFile::encodeName(path).toStdString();
}

void CPFileDialog::showWarning(CPWindowBase* parent, const std::string& title, const std::string& text)
{
    if (file_dialog_answers::takeWarning(title, text)) return;
    QMessageBox::warning(parent ? qtWidget(*parent) : nullptr, QString::fromStdString(title),
                         QString::fromStdString(text));
}
