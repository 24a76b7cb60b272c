#include "entropy/entropy.h"
#include "entropy/system_view.h"
#include "entropy/state.h"

#include "app/simulation/run.h"
#include "app/simulation/layout.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"
#include "platform/text_renderer.h"
#include "platform/translation.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace cpcolor;

CPCanvas& systemView() { return run().pS->canvas(); }

KelvoSystemDrawn& drawn() { return kelvoState(run()).system; }

// The row holds the cells with one empty cell's width on each side; with 80 cells a
// cell is diam wide.
int rowWidth() { return run().layout.sWindowWidth - drawn().roomBefore - drawn().roomAfter; }
int cellColumn(int p) { return drawn().roomBefore + p * rowWidth() / (kelvoCells() + 2); }
int cellHalf() { return (rowWidth() / (kelvoCells() + 2) + 1) / 2; }

// Where the bar of system 2 begins, as a share of the row: 21/82 for 20 and 60 cells.
double border() { return (shownKelvo().sizes.cells1 + 1) / double(kelvoCells() + 2); }
constexpr double defaultBorder = 21.0 / 82.0;

// The titles keep their places within their bars: a tenth and six tenths of the window
// for the default sizes.
int title1Column() { return static_cast<int>(0.1 * (border() / defaultBorder) * run().layout.sWindowWidth); }
int title2Column()
{
    constexpr double within = (0.6 - defaultBorder) / (1 - defaultBorder);
    return static_cast<int>((0.6 + (border() - defaultBorder) * (1 - within)) * run().layout.sWindowWidth);
}

constexpr int titleMargin = 4;  // pixels between a title and the end of its bar

// The room a bar needs besides its share of the row to hold a title `width` wide.
int roomFor(int width, double share, double otherShare)
{
    const double need = width + 2 * titleMargin - share * run().layout.sWindowWidth;
    return need > 0 && otherShare > 0 ? static_cast<int>(std::ceil(need / otherShare)) + 1 : 0;
}

// A title's column within its bar, from..to, where it would reach out of it.
int within(int column, int width, int from, int to)
{
    return std::max(from + titleMargin, std::min(column, to - titleMargin - width));
}

}  // namespace

void drawBarsKelvo()
{
    CPCanvas& c = systemView();
    // Titles show the bars around their glyphs; the setting stays for the cells too.
    c.bkColor(CPColor::toRGB(none));
    c.textFont("MS Sans Serif", 0.15, 0.0);
    c.textWeight(700);
    // A title wider than its bar is set smaller, down to a legible size; what is then
    // still missing the row gives the bar besides its cells.
    KelvoSystemDrawn& d = drawn();
    d.roomBefore = d.roomAfter = 0;
    const int bar1 = cellColumn(shownKelvo().sizes.cells1 + 1);
    textface::Room room;
    room.wholeLetters = run().layout.graphScale > 1.0;  // the larger layouts
    room.minSize = textface::minLegibleSize;
    room.texts = {{tr("System 1"), bar1 - 2 * titleMargin}, {tr("System 2"), run().layout.sWindowWidth - bar1 - 2 * titleMargin}};
    c.fitText(room);
    const TextExtent title1 = defaultTextRenderer().measure(c.font(), tr("System 1"));
    const TextExtent title2 = defaultTextRenderer().measure(c.font(), tr("System 2"));
    d.roomBefore = roomFor(title1.advance, border(), 1 - border());
    if (d.roomBefore == 0) d.roomAfter = roomFor(title2.advance, 1 - border(), border());
    const int titleBottom = run().layout.sWindowHeight / 5 + std::max(title1.descent, title2.descent);
    d.discLimit = std::max(1, run().layout.sWindowHeight / 2 - titleBottom - 1);

    c.fillColor(run().colour(ColourRole::system1));
    const int x = cellColumn(shownKelvo().sizes.cells1 + 1);
    c._rectangle(0, 0, x, run().layout.sWindowHeight);
    c.fillColor(run().colour(ColourRole::system2));
    c._rectangle(x, 0, run().layout.sWindowWidth, run().layout.sWindowHeight);

    c._move(within(title1Column(), title1.advance, 0, x), run().layout.sWindowHeight / 5);
    c.text(tr("System 1"));
    c._move(within(title2Column(), title2.advance, x, run().layout.sWindowWidth), run().layout.sWindowHeight / 5);
    c.text(tr("System 2"));
}

void drawCellKelvo(int i)
{
    CPCanvas& c = systemView();
    c.fillColor(shownKelvo().pop[i] ? run().colour(ColourRole::quantum) : CPColor::toRGB(black));
    int left = cellColumn(i + 1), right = cellColumn(i + 2), r = cellHalf();
    // Few cells in a low window: the discs are made smaller, to stay below the titles.
    if (const int limit = drawn().discLimit; r > limit) {
        r = limit;
        left = (left + right) / 2 - r;
        right = left + 2 * r;
    }
    c._ellipse(left, run().layout.sWindowHeight / 2 + r, right, run().layout.sWindowHeight / 2 - r);
}

void drawCellsKelvo()
{
    for (int i = 0; i < kelvoCells(); ++i) drawCellKelvo(i);
}

void drawSystemKelvo()
{
    const bool* pop = shownKelvo().pop;
    bool* popold = drawn().popold;
    for (int i = 0; i < kelvoCells(); ++i) {
        if (pop[i] != popold[i]) {
            drawCellKelvo(i);
            popold[i] = pop[i];
        }
    }
}
