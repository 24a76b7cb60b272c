#include "app/equilibrium_banner.h"

#include <algorithm>

bool equilibriumBannerShown(const Layout& l) { return l.graphScale > 1.0; }

EquilibriumBanner equilibriumBanner(const Layout& l, int resultsTextPixels)
{
    // The banner is 360 dialog units wide, about 50 ems of its face, and 16 high, about
    // 2.3 ems: it keeps an em of the window's width free on each side.
    constexpr double widthInEms = 52;
    const int fitting = int(l.sWindowWidth / widthInEms);
    const int cellsBottom = l.sWindowHeight / 2 + l.half;
    return {std::clamp(resultsTextPixels, 1, std::max(fitting, 1)), l.sWindowWidth / 2,
            (cellsBottom + l.sWindowHeight) / 2};
}
