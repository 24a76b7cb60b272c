#include "platform/cp_application.h"

#include <QByteArray>
#include <QtGlobal>

// The process: the program reads its arguments, the toolkit starts, the program runs,
// the process ends.
int main(int argc, char** argv)
{
    const CPStartup startup = CP_startup(argc, argv);
    if (!startup.run) return startup.exitCode;
    if (startup.headless) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    CPApplication application(argc, argv, startup.noDisplayMessage);
    CPApplication::setWindowless(startup.headless);
    CP_gmain();
    return CP_exitCode();
}
