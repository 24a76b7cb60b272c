#include "platform/system_metrics.h"

#include "platform/web/web_bridge.h"

// The page draws its frame, captions and menu bar (page.css) with these measures. On a
// touch screen captions and the menu bar are as high as a finger needs.
namespace {
constexpr int frame = 4;
constexpr int caption = 20;
constexpr int menuBar = 20;
constexpr int fingerHeight = 40;

bool coarsePointer()
{
    static const bool coarse = cpweb_coarse_pointer() != 0;
    return coarse;
}
}  // namespace

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXFRAME:
    case SM_CYFRAME:
        return frame;
    case SM_CYCAPTION:
        return coarsePointer() ? fingerHeight : caption;
    case SM_CYMENU:
        return coarsePointer() ? fingerHeight : menuBar;
    default:
        return 0;
    }
}
