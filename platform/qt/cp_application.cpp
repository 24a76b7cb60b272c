#include "platform/cp_application.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>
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

}  // namespace

struct CPApplication::Impl {
    QApplication app;
    Impl(int& argc, char** argv) : app(argc, argv) {}
};

CPApplication::CPApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv))
{
    // One style, palette and font everywhere, so that window measures do not depend on
    // the desktop the program runs on.
    previousHandler = qInstallMessageHandler(filterMessages);
    QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QApplication::setApplicationName(QStringLiteral("Entropy Simulation"));
}

CPApplication::~CPApplication() = default;
