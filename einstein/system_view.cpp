#include "einstein/system_view.h"

#include "einstein/einstein.h"
#include "einstein/state.h"

#include "app/simulation/run.h"
#include "platform/cp_canvas.h"
#include "platform/cp_color.h"
#include "platform/cp_window.h"
#include "platform/translation.h"

#include <algorithm>

namespace {

using namespace cpcolor;

CPCanvas& systemView() { return run().pS->canvas(); }

}  // namespace

void drawSystemEinstein()
{
    CPCanvas& c = systemView();
    const Layout& l = run().layout;
    const EinsteinSizes& s = shownEinstein().sizes;
    const int oscillators = s.oscillatorsA + s.oscillatorsB;
    // The row holds the oscillators with one empty column on each side; solid A's bar
    // reaches to the middle of the gap after its last oscillator.
    const auto column = [&](int i) { return (i + 1) * l.sWindowWidth / (oscillators + 2); };
    const int border = (column(s.oscillatorsA) + column(s.oscillatorsA + 1)) / 2;
    c.penWidthM(1);
    c.penColor(CPColor::toRGB(black));
    c.fillColor(run().colour(ColourRole::system1));
    c._rectangle(0, 0, border, l.sWindowHeight - 1);
    c.fillColor(run().colour(ColourRole::system2));
    c._rectangle(border, 0, l.sWindowWidth - 1, l.sWindowHeight - 1);
    c.bkColor(CPColor::toRGB(none));
    c.textFont("MS Sans Serif", 0.12, 0.0);
    c.textWeight(700);
    c._move(l.sWindowWidth / 50, l.sWindowHeight / 6);
    c.text(tr("Solid A"));
    c._move(border + l.sWindowWidth / 50, l.sWindowHeight / 6);
    c.text(tr("Solid B"));

    // Each oscillator's quanta as a column rising from the foot of the window: a quantum
    // a step high, the most any oscillator holds reaching to below the titles.
    const std::vector<std::int16_t>& quanta = shownEinstein().quanta;
    int most = 4;
    for (std::int16_t n : quanta) most = std::max(most, int(n));
    const int foot = l.sWindowHeight - l.sWindowHeight / 10, room = foot - l.sWindowHeight / 4;
    // Without colours the quanta are black columns on the white solids.
    const CPColor quantum = run().noColor ? CPColor::toRGB(black) : run().colour(ColourRole::quantum);
    for (int i = 0; i < oscillators; ++i) {
        const int n = quanta[std::size_t(i)];
        const int left = column(i), right = std::max(left, column(i + 1) - 2);
        c.penColor(CPColor::toRGB(black));
        c._move(left, foot);
        c._draw(right + 1, foot);
        if (n == 0) continue;
        // Narrow columns are all quantum; wide ones have an outline.
        c.penColor(right - left < 3 ? quantum : CPColor::toRGB(black));
        c.fillColor(quantum);
        c._rectangle(left, foot - n * room / most, right, foot - 1);
    }
}
