#include "app/window_arrangement.h"

#include "app/recording.h"
#include "app/simulation/run.h"
#include "app/simulation/simulation.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_window.h"
#include "platform/system_metrics.h"
#include "resources/menu_ids.h"

#include <algorithm>
#include <cmath>

WindowMeasures systemMeasures()
{
    return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME), GetSystemMetrics(SM_CYCAPTION),
            GetSystemMetrics(SM_CYMENU)};
}

Layout layoutForScreen(int screenWidth, int screenHeight, const WindowMeasures& m)
{
    Layout l;
    computeGeometry(l, screenWidth, screenHeight);
    computeLayout(l, m.cxFrame, m.cyFrame, m.cyCaption, m.cyMenu);
    return l;
}

std::array<WindowPlace, 3> startPlaces(const Layout& l, const WindowMeasures& m)
{
    return {{
        {CPPosition(0, 0), CPSize(l.gWindowWidth, l.gWindowHeight)},
        {CPPosition(l.gWindowWidth + m.cxFrame, 0), CPSize(l.tWindowWidth, l.tWindowHeight)},
        {CPPosition(0, l.gWindowHeight + m.cyCaption + m.cyFrame), CPSize(l.sWindowWidth, l.sWindowHeight)},
    }};
}

CPSize outerSize(CPSize client, const WindowMeasures& m)
{
    return {client.width + 2 * m.cxFrame, client.height + m.cyCaption + 2 * m.cyFrame};
}

namespace {

// The right and bottom ends of the layout's windows, borders and all.
CPSize outerExtent(const Layout& l, const WindowMeasures& m)
{
    CPSize e(0, 0);
    for (const WindowPlace& p : startPlaces(l, m)) {
        const CPSize o = outerSize(p.client, m);
        e.width = std::max(e.width, p.position.x + o.width);
        e.height = std::max(e.height, p.position.y + o.height);
    }
    return e;
}

// The right and bottom ends of the layout's client areas.
CPSize clientExtent(const Layout& l, const WindowMeasures& m)
{
    CPSize e(0, 0);
    for (const WindowPlace& p : startPlaces(l, m)) {
        e.width = std::max(e.width, p.position.x + m.cxFrame + p.client.width);
        e.height = std::max(e.height, p.position.y + m.cyCaption + m.cyFrame + p.client.height);
    }
    return e;
}

constexpr int smallestWidth = 640, smallestHeight = 480;
constexpr int largestWidth = 3840, largestHeight = 2160;

// One axis of the screen size for an area `room` long: the screen's own length `own`
// while its layout's client areas fit and nothing larger does, else the largest screen
// length from `least` to `most` whose windows fit whole (`least` when none does).
// `extent` gives the windows' outer end along the axis for a screen length.
template <class Extent>
int screenLength(int own, bool ownFits, int room, int least, int most, Extent extent)
{
    int fitting = least;
    for (int s = std::min(most, 2 * room + 16); s > least; --s)
        if (extent(s) <= room) {
            fitting = s;
            break;
        }
    return ownFits && fitting <= own ? own : fitting;
}

double shrink(int area, int needed) { return needed > 0 ? std::min(1.0, double(area) / needed) : 1.0; }

// One axis: the position and outer length; below f = 1 scaled by f and kept inside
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

// The run's windows take the layout: new canvases, drawn again for it.
void relay(Run& r, const Layout& l)
{
    r.layout = l;
    r.pG->resizeCanvas(CPSize(l.gWindowWidth, l.gWindowHeight));
    r.pT->resizeCanvas(CPSize(l.tWindowWidth, l.tWindowHeight));
    r.pS->resizeCanvas(CPSize(l.sWindowWidth, l.sWindowHeight));
    graphTextFont(r.pG->canvas(), l);
    panelTextFont(r.pT->canvas());
    if (r.simulation && r.simulation->relaid) r.simulation->relaid(r);
}

void layOut()
{
    Run& r = run();
    if (!r.pF || !r.pG || !r.pT || !r.pS) return;
    const CPSize area = r.pF->clientAreaSize();
    if (area.width <= 0 || area.height <= 0) return;
    const WindowMeasures m = systemMeasures();
    // A recording's pictures keep their size, and so the windows' canvases.
    if (!recordingRuns()) {
        const Layout l = layoutForArea(r.screenLayout, area, m);
        if (!(l == r.layout)) relay(r, l);
    }
    const auto places = startPlaces(r.layout, m);
    const std::array<CPWindow*, 3> windows{r.pG, r.pT, r.pS};
    // Where even the smallest layout's client areas do not fit, the windows shrink with
    // the area and show the top left of their canvases.
    const bool fit = clientsFit(r.layout, area, m);
    const CPSize needed = outerExtent(r.layout, m);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const WindowPlace p =
            fit ? places[i] : fittedPlace(places[i], outerSize(places[i].client, m), needed, area);
        windows[i]->place(p.position, p.client);
    }
}

}  // namespace

bool clientsFit(const Layout& l, CPSize area, const WindowMeasures& m)
{
    const CPSize e = clientExtent(l, m);
    return e.width <= area.width && e.height <= area.height;
}

Layout layoutForArea(const Layout& screen, CPSize area, const WindowMeasures& m)
{
    const CPSize ends = clientExtent(screen, m);
    const int w = screenLength(screen.screenWidth, ends.width <= area.width, area.width,
                               std::min<int>(smallestWidth, screen.screenWidth),
                               std::max<int>(largestWidth, screen.screenWidth),
                               [&](int s) { return outerExtent(layoutForScreen(s, screen.screenHeight, m), m).width; });
    const int h = screenLength(screen.screenHeight, ends.height <= area.height, area.height,
                               std::min<int>(smallestHeight, screen.screenHeight),
                               std::max<int>(largestHeight, screen.screenHeight),
                               [&](int s) { return outerExtent(layoutForScreen(screen.screenWidth, s, m), m).height; });
    if (w == screen.screenWidth && h == screen.screenHeight) return screen;
    return layoutForScreen(w, h, m);
}

WindowPlace fittedPlace(const WindowPlace& start, CPSize outer, CPSize needed, CPSize area)
{
    const int borderW = outer.width - start.client.width;
    const int borderH = outer.height - start.client.height;
    const auto [x, w] = fittedAxis(start.position.x, outer.width, shrink(area.width, needed.width), area.width);
    const auto [y, h] = fittedAxis(start.position.y, outer.height, shrink(area.height, needed.height), area.height);
    return {CPPosition(x, y), CPSize(std::max(1, w - borderW), std::max(1, h - borderH))};
}

void arrangeWindows()
{
    layOut();
    // One above the other as at the start: Results, System, and Graphics on top, active.
    Run& r = run();
    for (CPWindow* w : {r.pT, r.pS, r.pG})
        if (w) w->activate();
}

void frameResized() { layOut(); }

void recordingEnded()
{
    const Run& r = run();
    if (!r.pF || !r.pG || !r.pT || !r.pS) return;
    const CPSize area = r.pF->clientAreaSize();
    if (area.width > 0 && area.height > 0 && !(layoutForArea(r.screenLayout, area, systemMeasures()) == r.layout))
        layOut();
}

void toggleFullScreen()
{
    Run& r = run();
    if (!r.pF) return;
    r.pF->setFullScreen(!r.pF->isFullScreen());
    if (r.menuP) r.menuP->setMenuItemState(idFullScreen, r.pF->isFullScreen() ? CPItemChecked : CPItemUnchecked);
    layOut();
}
