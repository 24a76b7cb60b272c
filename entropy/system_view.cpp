#include "entropy/entropy.h"
#include "entropy/system_view.h"

#include "app/globals.h"
#include "app/layout.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"
#include "platform/translation.h"

namespace {

using namespace cpcolor;

CPCanvas& systemView() { return pS->canvas(); }

// The row holds the cells with one empty cell's width on each side; with 80 cells a
// cell is diam wide.
int cellColumn(int p) { return p * sWindowWidth / (kelvoCells() + 2); }
int cellHalf() { return (sWindowWidth / (kelvoCells() + 2) + 1) / 2; }

// Where the bar of system 2 begins, as a share of the row: 21/82 for 20 and 60 cells.
double border() { return (kelvoModel.sizes.cells1 + 1) / double(kelvoCells() + 2); }
constexpr double defaultBorder = 21.0 / 82.0;

// The titles keep their places within their bars: a tenth and six tenths of the window
// for the default sizes.
int title1Column() { return static_cast<int>(0.1 * (border() / defaultBorder) * sWindowWidth); }
int title2Column()
{
    constexpr double within = (0.6 - defaultBorder) / (1 - defaultBorder);
    return static_cast<int>((0.6 + (border() - defaultBorder) * (1 - within)) * sWindowWidth);
}

}  // namespace

void drawBarsKelvo()
{
    CPCanvas& c = systemView();
    c.fillColor(CPColor::toRGB(noColor ? white : lightRed));
    const int x = cellColumn(kelvoModel.sizes.cells1 + 1);
    c._rectangle(0, 0, x, sWindowHeight);
    c.fillColor(CPColor::toRGB(noColor ? white : lightGreen));
    c._rectangle(x, 0, sWindowWidth, sWindowHeight);

    // Titles show the bars around their glyphs; the setting stays for the cells too.
    c.bkColor(CPColor::toRGB(none));
    c.textFont("MS Sans Serif", 0.15, 0.0);
    c.textWeight(700);
    c._move(title1Column(), sWindowHeight / 5);
    c.text(tr("System 1"));
    c._move(title2Column(), sWindowHeight / 5);
    c.text(tr("System 2"));
}

void drawCellKelvo(int i)
{
    CPCanvas& c = systemView();
    c.fillColor(CPColor::toRGB(pop[i] ? (noColor ? white : yellow) : black));
    c._ellipse(cellColumn(i + 1), sWindowHeight / 2 + cellHalf(), cellColumn(i + 2), sWindowHeight / 2 - cellHalf());
}

void drawCellsKelvo()
{
    for (int i = 0; i < kelvoCells(); ++i) drawCellKelvo(i);
}

void drawSystemKelvo()
{
    for (int i = 0; i < kelvoCells(); ++i) {
        if (pop[i] != popold[i]) {
            drawCellKelvo(i);
            popold[i] = pop[i];
        }
    }
}
