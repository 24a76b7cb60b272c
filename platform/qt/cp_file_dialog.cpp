#include "platform/cp_file_dialog.h"

#include "platform/cp_window_base.h"
#include "platform/qt/qt_access.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>

namespace {

std::function<std::optional<std::string>(const CPSaveRequest&)> askHook;
std::function<std::optional<std::pair<std::string, std::size_t>>(const CPSaveRequest&)> askKindHook;

// The tests' answer, where they give one; `answered` tells whether they did.
std::optional<std::string> hookAnswer(const CPSaveRequest& request, std::size_t* kind, bool& answered)
{
    answered = askHook || askKindHook;
    if (askKindHook) {
        const auto answer = askKindHook(request);
        if (!answer) return std::nullopt;
        if (kind) *kind = answer->second;
        return answer->first;
    }
    if (askHook) {
        if (kind) *kind = 0;
        return askHook(request);
    }
    return std::nullopt;
}
std::function<void(const std::string&, const std::string&)> warningHook;

// Where the last file was saved, for the next dialog.
QString& lastFolder()
{
    static QString folder = QDir::currentPath();
    return folder;
}

QString filterOf(const CPSaveRequest::Kind& kind)
{
    return QString::fromStdString(kind.name + " (*." + kind.extension + ")");
}

}  // namespace

std::optional<std::string> CPFileDialog::askSavePath(CPWindowBase* parent, const CPSaveRequest& request,
                                                     std::size_t* kind)
{
    bool answered = false;
    if (auto answer = hookAnswer(request, kind, answered); answered) return answer;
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
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        for (const auto& kind : request.kinds)
            if (filterOf(kind) == filter) dialog.setDefaultSuffix(QString::fromStdString(kind.extension));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    lastFolder() = QFileInfo(path).absolutePath();
    if (kind) *kind = std::size_t(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
    // The name's bytes as the system takes them, whatever the locale's encoding.
    return QFile::encodeName(path).toStdString();
}

void CPFileDialog::showWarning(CPWindowBase* parent, const std::string& title, const std::string& text)
{
    if (warningHook) {
        warningHook(title, text);
        return;
    }
    QMessageBox::warning(parent ? qtWidget(*parent) : nullptr, QString::fromStdString(title),
                         QString::fromStdString(text));
}

void CPFileDialog::setAskHookForTests(std::function<std::optional<std::string>(const CPSaveRequest&)> hook)
{
    askHook = std::move(hook);
}

void CPFileDialog::setAskKindHookForTests(
    std::function<std::optional<std::pair<std::string, std::size_t>>(const CPSaveRequest&)> hook)
{
    askKindHook = std::move(hook);
}

void CPFileDialog::setWarningHookForTests(std::function<void(const std::string&, const std::string&)> hook)
{
    warningHook = std::move(hook);
}
