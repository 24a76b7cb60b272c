#include "platform/cp_file_offer.h"

#include "platform/cp_window_base.h"
#include "platform/image_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Where the last file was offered to, for the next dialog.
QString& lastFolder()
{
    static QString folder = QDir::currentPath();
    return folder;
}

}  // namespace

CPFileOffer CP_offerFile(CPWindowBase* parent, const std::string& title, const std::string& suggestedName,
                         const std::string&, const std::string& data, std::string& error)
{
    const QString name = QString::fromStdString(suggestedName);
    QFileDialog dialog(parent ? parent->widget() : nullptr, QString::fromStdString(title),
                       QDir(lastFolder()).filePath(name));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QString suffix = QFileInfo(name).suffix();
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return CPFileOffer::cancelled;

    const QString path = dialog.selectedFiles().constFirst();
    if (!saveTextFile(data, path.toStdString(), error)) return CPFileOffer::failed;
    lastFolder() = QFileInfo(path).absolutePath();
    return CPFileOffer::saved;
}
