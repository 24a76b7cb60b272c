#include "platform/system_metrics.h"

// The page draws its frame, captions and menu bar (page.css) with these measures.
namespace {
constexpr int frame = 4;
constexpr int caption = 20;
constexpr int menuBar = 20;
}  // namespace

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXFRAME:
    case SM_CYFRAME:
        return frame;
    case SM_CYCAPTION:
        return caption;
    case SM_CYMENU:
        return menuBar;
    default:
        return 0;
    }
}
