#include "platform/cp_application.h"

#include "build_info.h"
#include "platform/cp_modal_dialog.h"
#include "platform/qt/qt_access.h"
#include "platform/termination_signals.h"
#include "platform/translation.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <QtGlobal>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

QtMessageHandler previousHandler = nullptr;
bool noWidgets = false;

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

// While the toolkit starts, its messages are held back: if it finds no display it ends
// with a fatal message and an abort, and then the program's own message is said instead.
struct StartMessages {
    std::string noDisplay;
    std::string programName;     // for the message of an unknown platform
    std::string platformSource;  // "-platform" or QT_QPA_PLATFORM, whichever names it
    std::vector<std::tuple<QtMsgType, QString, QString>> held;  // type, category, text
};
StartMessages* starting = nullptr;

void holdStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        starting->held.emplace_back(type, QString::fromUtf8(context.category ? context.category : ""), message);
        return;
    }
    // A platform the toolkit does not have is a bad option, not a missing display.
    for (const auto& [t, category, text] : starting->held) {
        const QString unknown = QStringLiteral("Could not find the Qt platform plugin \"");
        if (!text.startsWith(unknown)) continue;
        const QString name = text.mid(unknown.size()).section(QLatin1Char('"'), 0, 0);
        QString available = message.section(QStringLiteral("Available platform plugins are: "), 1).trimmed();
        if (available.endsWith(QLatin1Char('.'))) available.chop(1);
        std::fprintf(stderr, "%s\n",
                     trArgs("%1: %2: unknown platform '%3' (the platforms: %4)\nTry '%1 --help'.",
                            {starting->programName, starting->platformSource, name.toStdString(),
                             available.simplified().toStdString()})
                         .c_str());
        std::fflush(stderr);
        std::_Exit(2);
    }
    // The toolkit's reason is the warning of its window-system plugin, e.g. "could not
    // connect to display :9".
    QString reason;
    for (const auto& [t, category, text] : starting->held)
        if (category.startsWith(QLatin1String("qt.qpa")) && reason.isEmpty()) reason = text;
    std::string said = starting->noDisplay;
    if (!reason.isEmpty()) said += " (" + reason.toStdString() + ")";
    std::fprintf(stderr, "%s\n", said.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// The program's name as it was started, for its messages.
std::string programName(int argc, char** argv)
{
    const std::string path = argc > 0 && argv[0] ? argv[0] : "entropy-simulation";
    return path.substr(path.find_last_of('/') + 1);
}

// The value of the toolkit option `name` ("platform"), given with one dash or two, its
// value after "=" or as the next argument; the last one counts, as for the toolkit.
QByteArray toolkitOption(int argc, char** argv, const char* name, bool* given = nullptr)
{
    QByteArray value;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        for (const QByteArray& form : {QByteArray("-") + name, QByteArray("--") + name}) {
            if (arg == form && i + 1 < argc) value = argv[i + 1];
            else if (arg.startsWith(form + '=')) value = arg.mid(form.size() + 1);
            else continue;
            if (given) *given = true;
        }
    }
    return value;
}

// True when the window system the toolkit will use has no display named in the
// environment or by -display: the toolkit would abort.
bool noDisplayNamed(int argc, char** argv)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (const QByteArray given = toolkitOption(argc, argv, "platform"); !given.isEmpty()) platform = given;
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY") || !toolkitOption(argc, argv, "display").isEmpty();
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.isEmpty()) return !x11 && !wayland;
    if (platform.startsWith("xcb")) return !x11;
    if (platform.startsWith("wayland")) return !wayland;
    return false;
}

}  // namespace

struct CPApplication::Impl {
    QApplication app;
    Impl(int& argc, char** argv) : app(argc, argv) {}
};

CPApplication::CPApplication(int& argc, char** argv, std::string noDisplayMessage)
{
    const bool ownStyle = styleGiven(argc, argv);
    if (noDisplayNamed(argc, argv)) {
        std::fprintf(stderr, "%s\n", noDisplayMessage.c_str());
        std::exit(1);
    }
    bool platformGiven = false;
    toolkitOption(argc, argv, "platform", &platformGiven);
    StartMessages messages{std::move(noDisplayMessage), programName(argc, argv),
                           platformGiven ? "-platform" : "QT_QPA_PLATFORM", {}};
    starting = &messages;
    const QtMessageHandler before = qInstallMessageHandler(holdStartMessages);
    impl_ = std::make_unique<Impl>(argc, argv);
    qInstallMessageHandler(before);
    starting = nullptr;
    // The toolkit has taken the locale from the environment. Numbers stay in the C form
    // everywhere below it: the files always write a decimal point, and the panels put in
    // the separator of the program's language (localNumber), not of the locale.
    std::setlocale(LC_NUMERIC, "C");
    for (const auto& [type, category, text] : messages.held) {
        const QByteArray c = category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, c.isEmpty() ? nullptr : c.constData());
        qt_message_output(type, context, text);
    }

    // One style, palette and font everywhere, so that window measures do not depend on
    // the desktop the program runs on; a style the user names is the user's choice.
    previousHandler = qInstallMessageHandler(filterMessages);
    QStyle* style = ownStyle ? QApplication::style() : QStyleFactory::create(QStringLiteral("Fusion"));
    if (!ownStyle) QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // The window class on X11, which docks match with the desktop entry's StartupWMClass:
    // the program's ID, as its Wayland app ID below.
    QApplication::setApplicationName(QString::fromLatin1(programAppId));
    // The program's own icon on the frame, the child windows and the dialogs.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/icon-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    // Desktops match the windows to the desktop entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(programAppId));
    CPToolkitAccess::useToolkitTexts();
    // A caught SIGTERM, SIGINT or SIGHUP is handled at the next dispatch, also in a modal
    // dialog's.
    termination::setWatcher([](int descriptor) {
        auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, [] { termination::handleTerminationSignal(); });
    });
}

bool CPToolkitAccess::useToolkitTexts()
{
    // Qt's file and print dialogs and the names of keys in menus ("Strg+Q") in the
    // program's language, from Debian's qt6-translations-l10n; English otherwise.
    static QTranslator texts;
    QApplication::removeTranslator(&texts);
    if (currentLanguage() == "en" ||
        !texts.load(QStringLiteral("qtbase_") + QString::fromStdString(currentLanguage()),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QApplication::installTranslator(&texts);
}

CPApplication::~CPApplication() { CPModalDialog::dropUnusedDialogs(); }

void CPApplication::setWindowless(bool windowless) { noWidgets = windowless; }
bool CPApplication::windowless() { return noWidgets; }
