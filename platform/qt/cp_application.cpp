#include "platform/cp_application.h"

#include "build_info.h"
#include "platform/translation.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns about every window it cannot size by hints; the warning
// says nothing about our windows, whose sizes are fixed.
void filterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QStringLiteral("does not support propagateSizeHints"))) return;
    if (previousHandler) previousHandler(type, context, message);
}

// Whether the arguments name a style ("-style NAME", "-style=NAME", with one dash or two).
bool styleGiven(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        for (const char* name : {"-style", "--style"})
            if (arg == name || arg.startsWith(QByteArray(name) + '=')) return true;
    }
    return false;
}

}  // namespace

struct CPApplication::Impl {
    QApplication app;
    QTranslator qtTexts;  // the texts of Qt's own dialogs and menus
    Impl(int& argc, char** argv) : app(argc, argv) {}
};

CPApplication::CPApplication(int& argc, char** argv)
{
    const bool ownStyle = styleGiven(argc, argv);
    impl_ = std::make_unique<Impl>(argc, argv);
    // One style, palette and font everywhere, so that window measures do not depend on
    // the desktop the program runs on; a style the user names is the user's choice.
    previousHandler = qInstallMessageHandler(filterMessages);
    QStyle* style = ownStyle ? QApplication::style() : QStyleFactory::create(QStringLiteral("Fusion"));
    if (!ownStyle) QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QApplication::setApplicationName(QStringLiteral("Entropy Simulation"));
    // Desktops match the windows to the desktop entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(programAppId));
    // Qt's file and print dialogs in the program's language, where Debian's
    // qt6-translations-l10n has them; English otherwise.
    if (currentLanguage() != "en" &&
        impl_->qtTexts.load(QStringLiteral("qtbase_") + QString::fromStdString(currentLanguage()),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&impl_->qtTexts);
}

CPApplication::~CPApplication() = default;
