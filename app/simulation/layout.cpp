/*
 * Turns a screen size into window measures and the fonts that go with them. computeGeometry has to
 * run first, because computeLayout divides the rounded screenWidth and screenHeight it leaves.
 * graphTextFont in turn reads the graphScale that computeLayout sets.
 */
#include "app/simulation/layout.h"

#include "platform/cp_canvas.h"

#include <algorithm>
#include <cmath>

void computeGeometry(Layout& l, int screenW, int screenH)
{
    l.screenWidth = static_cast<std::int16_t>(screenW);
    l.diam = static_cast<std::int16_t>(l.screenWidth / 82);
    l.half = static_cast<std::int16_t>((l.diam + 1) / 2);
    // The width drops to a whole number of cells: 1024 gives diam 12 and a width of 984.
    l.screenWidth = static_cast<std::int16_t>(l.diam * 82);
    // A multiple of 4 lets computeLayout take a half and a quarter of the height without a
    // remainder.
    l.screenHeight = static_cast<std::int16_t>((screenH / 4) * 4);
    l.lineWidth = static_cast<std::int16_t>(std::max(1L, std::lround(l.screenHeight / 720.0)));
}

void computeLayout(Layout& l, int cxFrame, int cyFrame, int cyCaption, int cyMenu)
{
    l.gWindowWidth = static_cast<std::int16_t>(l.screenWidth * 3 / 4);
    l.gWindowHeight = static_cast<std::int16_t>(l.screenHeight / 2);
    l.tWindowWidth = static_cast<std::int16_t>(l.screenWidth - l.gWindowWidth - cxFrame / 2);
    l.tWindowHeight = l.gWindowHeight;
    l.sWindowWidth = l.screenWidth;
    l.sWindowHeight = static_cast<std::int16_t>(l.screenHeight / 4);
    l.sLevel = static_cast<std::int16_t>(l.sWindowHeight / 12);
    // The 1024x768 layout's Graphics window is 738 x 384.
    l.graphScale = std::max(1.0, std::min(l.gWindowWidth / 738.0, l.gWindowHeight / 384.0));
    l.fWindowWidth = static_cast<std::int16_t>(4 * cxFrame + l.sWindowWidth);
    l.fWindowHeight = static_cast<std::int16_t>(4 * cyFrame + (l.gWindowHeight + l.sWindowHeight) +
                                                3 * cyCaption + cyMenu);
}

int Layout::wholeGraphPixels(double p) const { return static_cast<int>(std::lround(graphPixels(p))); }

void graphTextFont(CPCanvas& graphics, const Layout& l)
{
    graphics.textFont("MS Sans Serif", 0.03, 0.0);
    graphics.textWeight(700);
    // At 1920x1080 the height ratio 540 / 384 is the smaller one, so the scale is about 1.41 and
    // size 12 becomes 17.
    if (l.graphScale > 1.0) graphics.textSize(static_cast<int>(std::lround(baseGraphTextSize * l.graphScale)));
}

void panelTextFont(CPCanvas& results)
{
    results.textFont("MS Sans Serif", 0.07, 0.0);
    results.textWeight(700);
}
