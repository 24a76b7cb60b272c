#include "boltzmann/level_view.h"
#include "boltzmann/settings.h"

#include "app/simulation/run.h"
#include "app/simulation/layout.h"
#include "boltzmann/state.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"

#include <algorithm>
#include <cstdlib>

namespace {

CPCanvas& systemCanvas() { return run().pS->canvas(); }

// The particles stand in cells 1..N of a row of N + 2 cells; with 80 particles a cell is
// diam wide and a disc diam high.
int cellColumn(int p) { return p * run().layout.sWindowWidth / (boltzParticles() + 2); }
int discHalf() { return (run().layout.sWindowWidth / (boltzParticles() + 2) + 1) / 2; }

// Row of the line of level L; level 0 is at the bottom.
int levelRow(int L) { return run().layout.sWindowHeight - (L + 1) * run().layout.sLevel; }

void usePaint(int index)
{
    const CPColor colour = CPColor::toRGB(index);
    systemCanvas().penColor(colour);
    systemCanvas().fillColor(colour);
}
void paintBlack() { usePaint(cpcolor::black); }
void paintWhite() { usePaint(cpcolor::white); }

// The box of a disc includes both its edges, so the discs of neighbouring cells share a
// column of pixels.
void drawDisc(int cell, int L)
{
    const int row = levelRow(L);
    systemCanvas()._ellipse(cellColumn(cell), row + discHalf(), cellColumn(cell + 1), row - discHalf());
}

// A piece of the line of level L, from column x1 up to x2, as wide as the graphs' lines.
void drawLevelLine(int L, int x1, int x2)
{
    CPCanvas& c = systemCanvas();
    c.penWidthM(run().layout.lineWidth);
    c._move(x1, levelRow(L));
    c._draw(x2, levelRow(L));
    c.penWidthM(1);
}

bool shown(int L) { return L <= maxEnergy; }

// Whether the rows of levels L1 and L2 lie within `reach` rows of each other.
bool rowsWithin(int L1, int L2, int reach) { return std::abs(L1 - L2) * run().layout.sLevel <= reach; }

struct Disc {
    int cell;
    int level;
};

// A white disc also takes the pixels it shares with what lies around it: the discs of
// the neighbouring cells and levels, and on screens whose level lines lie closer than a
// disc is high (32:9) the lines of the neighbouring levels, as wide as they are drawn.
// Those are drawn again, in black like everything else, so the window shows what a full
// redraw shows. Every pixel
// of a level's row is black in a full redraw, so a longer piece of line is never wrong:
// a piece spans the disc's cell at any number of particles, and the layout's cell of 80.
// `present(cell, L)` tells which discs stay.
template <class Present>
void redrawAround(const Disc* erased, int count, Present present)
{
    for (int n = 0; n < count; ++n) {
        const Disc& d = erased[n];
        for (int L = 0; L <= maxEnergy; ++L)
            if (L != d.level && rowsWithin(L, d.level, discHalf() + run().layout.lineWidth / 2))
                drawLevelLine(L, std::min(d.cell * run().layout.diam, cellColumn(d.cell)),
                              std::max((d.cell + 1) * run().layout.diam, cellColumn(d.cell + 1)) + 1);
    }
    for (int n = 0; n < count; ++n) {
        const Disc& d = erased[n];
        for (int L = 0; L <= maxEnergy; ++L) {
            if (!rowsWithin(L, d.level, 2 * discHalf() + run().layout.lineWidth))
                continue;
            for (int cell = d.cell - 1; cell <= d.cell + 1; ++cell)
                if (present(cell, L))
                    drawDisc(cell, L);
        }
    }
}

// Level display: the particles of a level fill its first cells, so the giver and the
// receiver take the last discs of their levels.
void eraseLevels(int i, int k)
{
    const BoltzModel& m = shownBoltz();
    const int Li = m.e[i];
    const int Lk = m.e[k];
    Disc erased[3];
    int count = 0;
    if (shown(Li)) {
        paintWhite();
        drawDisc(m.b[Li], Li);
        erased[count++] = {m.b[Li], Li};
        paintBlack();
        drawLevelLine(Li, cellColumn(m.b[Li] - 1), cellColumn(m.b[Li] + 2));
    }
    if (shown(Lk)) {
        paintWhite();
        drawDisc(m.b[Lk], Lk);
        erased[count++] = {m.b[Lk], Lk};
        if (Li == Lk) {  // both leave that level
            drawDisc(m.b[Lk] - 1, Lk);
            erased[count++] = {m.b[Lk] - 1, Lk};
        }
        paintBlack();
        drawLevelLine(Lk, cellColumn(m.b[Lk] - 2), cellColumn(m.b[Lk] + 2));
    }
    const int leaving = Li == Lk ? 2 : 1;
    redrawAround(erased, count, [&](int cell, int L) {
        const int staying = m.b[L] - (L == Li || L == Lk ? leaving : 0);
        return cell >= 1 && cell <= staying;
    });
}

// Row display: particle j sits in cell j + 1.
void eraseRows(int i, int k)
{
    const BoltzModel& m = shownBoltz();
    Disc erased[2];
    int count = 0;
    for (int j : {i, k}) {
        if (!shown(m.e[j]))
            continue;
        paintWhite();
        drawDisc(j + 1, m.e[j]);
        erased[count++] = {j + 1, m.e[j]};
        paintBlack();
        drawLevelLine(m.e[j], cellColumn(j), cellColumn(j + 3));
    }
    redrawAround(erased, count, [&](int cell, int L) {
        const int j = cell - 1;
        return j >= 0 && j < boltzParticles() && j != i && j != k && m.e[j] == L;
    });
}

}  // namespace

void drawSystemBoltz()
{
    const BoltzModel& m = shownBoltz();
    systemCanvas().clear(CPColor::toRGB(cpcolor::white));
    paintBlack();
    for (int L = 0; L <= maxEnergy; ++L)
        drawLevelLine(L, 0, run().layout.sWindowWidth);

    if (boltzmannSettings().showLevel) {
        for (int L = 0; L <= maxEnergy; ++L)
            for (int n = 1; n <= m.b[L]; ++n)
                drawDisc(n, L);
    } else {
        for (int j = 0; j < boltzParticles(); ++j)
            if (shown(m.e[j]))
                drawDisc(j + 1, m.e[j]);
    }
}

void eraseTransferBoltz(int i, int k)
{
    if (boltzmannSettings().showLevel)
        eraseLevels(i, k);
    else
        eraseRows(i, k);
}

void drawTransferBoltz(int i, int k)
{
    const BoltzModel& m = shownBoltz();
    paintBlack();
    if (boltzmannSettings().showLevel) {
        const int Li = m.e[i];
        const int Lk = m.e[k];
        if (shown(Li))
            drawDisc(m.b[Li], Li);
        if (shown(Lk)) {
            drawDisc(m.b[Lk], Lk);
            if (Li == Lk)  // both arrived on that level
                drawDisc(m.b[Lk] - 1, Lk);
        }
    } else {
        for (int j : {i, k})
            if (shown(m.e[j]))
                drawDisc(j + 1, m.e[j]);
    }
}
