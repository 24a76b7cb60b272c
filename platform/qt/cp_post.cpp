/*
 * Runs a callback once from the event loop, unless the application object goes first.
 */
#include "platform/cp_post.h"

#include <QCoreApplication>
#include <QTimer>

namespace cppost {

void runLater(int milliseconds, std::function<void()> fn)
{
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, QCoreApplication::instance(), std::move(fn));
}

}  // namespace cppost
