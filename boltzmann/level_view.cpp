#include "boltzmann/level_view.h"

#include "app/globals.h"
#include "app/layout.h"
#include "boltzmann/boltzmann.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"

namespace {

constexpr int totNum = 80;

CPCanvas& systemCanvas() { return pS->canvas(); }

// Row of the line of level L; level 0 is at the bottom.
int levelRow(int L) { return sWindowHeight - (L + 1) * sLevel; }

void usePaint(int index)
{
    const CPColor colour = CPColor::toRGB(index);
    systemCanvas().penColor(colour);
    systemCanvas().fillColor(colour);
}
void paintBlack() { usePaint(0); }
void paintWhite() { usePaint(15); }

void drawDisc(int cell, int L)
{
    const int row = levelRow(L);
    systemCanvas()._ellipse(cell * diam, row + half, (cell + 1) * diam, row - half);
}

// A piece of the line of level L, from column x1 up to x2.
void drawLevelLine(int L, int x1, int x2)
{
    systemCanvas()._move(x1, levelRow(L));
    systemCanvas()._draw(x2, levelRow(L));
}

bool shown(int L) { return L <= maxEnergy; }

void eraseLevels(int i, int k)
{
    const int Li = e[i];
    const int Lk = e[k];
    if (shown(Li)) {
        paintWhite();
        drawDisc(b[Li], Li);
        paintBlack();
        drawLevelLine(Li, (b[Li] - 1) * diam, (b[Li] + 2) * diam);
    }
    if (shown(Lk)) {
        paintWhite();
        drawDisc(b[Lk], Lk);
        if (Li == Lk)  // both leave that level
            drawDisc(b[Lk] - 1, Lk);
        paintBlack();
        drawLevelLine(Lk, (b[Lk] - 2) * diam, (b[Lk] + 2) * diam);
    }
}

void eraseRow(int j)
{
    if (!shown(e[j]))
        return;
    paintWhite();
    drawDisc(j + 1, e[j]);
    paintBlack();
    drawLevelLine(e[j], j * diam, (j + 3) * diam);
}

}  // namespace

void drawSystemBoltz()
{
    CPCanvas& c = systemCanvas();
    c.clear(CPColor::toRGB(15));
    paintBlack();
    for (int L = 0; L <= maxEnergy; ++L)
        drawLevelLine(L, 0, sWindowWidth);

    if (showLevel) {
        for (int L = 0; L <= maxEnergy; ++L)
            for (int n = 1; n <= b[L]; ++n)
                drawDisc(n, L);
    } else {
        for (int j = 0; j < totNum; ++j)
            if (shown(e[j]))
                drawDisc(j + 1, e[j]);
    }
}

void eraseTransferBoltz(int i, int k)
{
    if (showLevel) {
        eraseLevels(i, k);
    } else {
        eraseRow(i);
        eraseRow(k);
    }
}

void drawTransferBoltz(int i, int k)
{
    paintBlack();
    if (showLevel) {
        const int Li = e[i];
        const int Lk = e[k];
        if (shown(Li))
            drawDisc(b[Li], Li);
        if (shown(Lk)) {
            drawDisc(b[Lk], Lk);
            if (Li == Lk)  // both arrived on that level
                drawDisc(b[Lk] - 1, Lk);
        }
    } else {
        if (shown(e[i]))
            drawDisc(i + 1, e[i]);
        if (shown(e[k]))
            drawDisc(k + 1, e[k]);
    }
}
