#include "platform/system_metrics.h"

#include "platform/qt/qt_child_window.h"

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace {

struct Metrics {
    int frame = 0;
    int caption = 0;
    int menu = 0;
};

// Measures a child window and a menu bar as our style lays them out. The caption of a
// sub-window sits below its top frame, as in the layout's arithmetic.
Metrics measure()
{
    Metrics m;
    QMdiArea area;
    auto* child = new QtChildWindow;
    child->setWidget(new QWidget);
    area.addSubWindow(child);
    const QMargins margins = child->contentsMargins();
    m.frame = margins.left();
    m.caption = margins.top() - margins.bottom();

    QMenuBar bar;
    QMenu popup(QStringLiteral("&File"));
    popup.addAction(QStringLiteral("&Exit"));
    bar.addMenu(&popup);
    m.menu = bar.sizeHint().height();
    return m;
}

const Metrics& metrics()
{
    static const Metrics m = measure();
    return m;
}

}  // namespace

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXFRAME:
    case SM_CYFRAME:
        return metrics().frame;
    case SM_CYCAPTION:
        return metrics().caption;
    case SM_CYMENU:
        return metrics().menu;
    default:
        return 0;
    }
}
