#include "app/window_arrangement.h"

#include "app/simulation/run.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_window.h"
#include "platform/system_metrics.h"
#include "resources/menu_ids.h"

#include <algorithm>
#include <cmath>

std::array<WindowPlace, 3> startPlaces(const Layout& l, int cyCaption, int cyFrame)
{
    return {{
        {CPPosition(0, 0), CPSize(l.gWindowWidth, l.gWindowHeight)},
        {CPPosition(l.sWindowWidth - l.tWindowWidth, 0), CPSize(l.tWindowWidth, l.tWindowHeight)},
        {CPPosition(0, l.gWindowHeight + cyCaption + cyFrame), CPSize(l.sWindowWidth, l.sWindowHeight)},
    }};
}

namespace {

// One axis: the start position and outer length; below f = 1 scaled by f and kept inside
// [0, area]. Returns the position and the outer length.
std::pair<int, int> fittedAxis(int position, int outer, double f, int area)
{
    if (f >= 1.0) return {position, outer};
    int p = static_cast<int>(std::floor(position * f));
    int len = std::min(outer, static_cast<int>(std::floor(outer * f)));
    len = std::clamp(len, 1, std::max(1, area));
    p = std::clamp(p, 0, std::max(0, area - len));
    return {p, len};
}

double shrink(int area, int needed) { return needed > 0 ? std::min(1.0, double(area) / needed) : 1.0; }

// The client area the start layout was made for: the frame's outer size without its
// border, caption and menu bar.
CPSize designedArea(const Layout& l)
{
    return {l.fWindowWidth - 2 * GetSystemMetrics(SM_CXFRAME),
            l.fWindowHeight - 2 * GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYCAPTION) -
                GetSystemMetrics(SM_CYMENU)};
}

void layOut()
{
    Run& r = run();
    if (!r.pF || !r.pG || !r.pT || !r.pS) return;
    const auto places = startPlaces(r.layout, GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CYFRAME));
    const std::array<CPWindow*, 3> windows{r.pG, r.pT, r.pS};
    std::array<CPSize, 3> outers;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // The border around the client area as the window has it now, around the start size.
        const CPSize outer = windows[i]->outerSize(), client = windows[i]->clientSize();
        outers[i] = CPSize(places[i].client.width + outer.width - client.width,
                           places[i].client.height + outer.height - client.height);
    }
    const CPSize needed = designedArea(r.layout);
    const CPSize area = r.pF->clientAreaSize();
    if (area.width <= 0 || area.height <= 0) return;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const WindowPlace p = fittedPlace(places[i], outers[i], needed, area);
        windows[i]->place(p.position, p.client);
    }
}

}  // namespace

WindowPlace fittedPlace(const WindowPlace& start, CPSize outer, CPSize needed, CPSize area)
{
    const int borderW = outer.width - start.client.width;
    const int borderH = outer.height - start.client.height;
    const auto [x, w] = fittedAxis(start.position.x, outer.width, shrink(area.width, needed.width), area.width);
    const auto [y, h] = fittedAxis(start.position.y, outer.height, shrink(area.height, needed.height), area.height);
    return {CPPosition(x, y), CPSize(std::max(1, w - borderW), std::max(1, h - borderH))};
}

void arrangeWindows() { layOut(); }

void frameResized() { layOut(); }

void toggleFullScreen()
{
    Run& r = run();
    if (!r.pF) return;
    r.pF->setFullScreen(!r.pF->isFullScreen());
    if (r.menuP) r.menuP->setMenuItemState(idFullScreen, r.pF->isFullScreen() ? CPItemChecked : CPItemUnchecked);
    layOut();
}
