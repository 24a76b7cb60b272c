#include "entropy/entropy.h"
#include "entropy/system_view.h"

#include "app/globals.h"
#include "app/layout.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"

namespace {

using namespace cpcolor;

CPCanvas& systemView() { return pS->canvas(); }

}  // namespace

void drawBarsKelvo()
{
    CPCanvas& c = systemView();
    c.fillColor(CPColor::toRGB(noColor ? white : lightRed));
    c._rectangle(0, 0, 21 * diam, sWindowHeight);
    c.fillColor(CPColor::toRGB(noColor ? white : lightGreen));
    c._rectangle(21 * diam, 0, sWindowWidth, sWindowHeight);

    // Titles show the bars around their glyphs; the setting stays for the cells too.
    c.bkColor(CPColor::toRGB(none));
    c.textFont("MS Sans Serif", 0.15, 0.0);
    c.textWeight(700);
    c._move(static_cast<int>(0.1 * sWindowWidth), sWindowHeight / 5);
    c.text("System 1");
    c._move(static_cast<int>(0.6 * sWindowWidth), sWindowHeight / 5);
    c.text("System 2");
}

void drawCellKelvo(int i)
{
    CPCanvas& c = systemView();
    c.fillColor(CPColor::toRGB(pop[i] ? (noColor ? white : yellow) : black));
    c._ellipse((i + 1) * diam, sWindowHeight / 2 + half, (i + 2) * diam, sWindowHeight / 2 - half);
}

void drawCellsKelvo()
{
    for (int i = 0; i < totNum; ++i) drawCellKelvo(i);
}

void drawSystemKelvo()
{
    for (int i = 0; i < totNum; ++i) {
        if (pop[i] != popold[i]) {
            drawCellKelvo(i);
            popold[i] = pop[i];
        }
    }
}
