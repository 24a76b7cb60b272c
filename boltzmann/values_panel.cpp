/*
 * Fills the two value cells of the Results panel, time and temperature, and keeps the text last
 * written into each in the run's state. Those records let the panel be drawn again with what it
 * showed, and let a temperature whose text has not changed be left alone. A reset goes through
 * drawPanelBoltz, which sets both cells and their records to the start texts. After that
 * showStateBoltz replaces the time and writeTemperatureBoltz the temperature. For an ensemble the
 * number of runs is a third row without a record, since it is read from the run whenever the panel
 * is drawn.
 */
#include "boltzmann/values_panel.h"

#include "app/simulation/ensemble.h"
#include "app/simulation/run.h"
#include "app/simulation/panel_value.h"
#include "boltzmann/state.h"
#include "platform/cp_canvas.h"
#include "platform/cp_window.h"
#include "platform/translation.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

namespace {

BoltzPanelTexts& panelTexts() { return boltzState(run()).panelTexts; }

// The panel's rows: the time, the temperature of the fit and, for an ensemble, the runs.
// Its rows are as high as in a panel of eight.
constexpr int panelRows = 8;
enum Row { timeRow, temperatureRow, runsRow };
constexpr const char* labels[] = {N_(" Time steps:"), N_(" Temperature: "), N_(" Runs:")};

PanelGeometry geometry() { return panelGeometry(run().layout, panelRows); }

CPCanvas& results() { return run().pT->canvas(); }

// The record keeps the localized text, not the English one, so whatever is compared with it must
// pass through localValueText first, as writeTemperatureBoltz does.
void writeValue(Row row, const char* english, std::string& record)
{
    record = localValueText(english);
    writePanelValue(results(), geometry().indent, geometry().valueBaseline(row), record.c_str());
}

}  // namespace

const BoltzPanelTexts& boltzPanelTexts() { return panelTexts(); }

// A T of 2.5 gives ten characters and nine blanks, 19 in all, and fits. A T of 3e38 has 39 digits
// before the point, so snprintf returns 51, the test against 30 fails and the cut text is
// overwritten by "not def.".
void formatTemperatureBoltz(char (&strValue)[30], bool defined, float T)
{
    if (defined && std::isfinite(T)) {
        const int n = std::snprintf(strValue, sizeof strValue, "%10.2f         ", static_cast<double>(T));
        if (n > 0 && static_cast<std::size_t>(n) < sizeof strValue)
            return;
    }
    std::snprintf(strValue, sizeof strValue, "not def.         ");
}

void fitPanelTextBoltz()
{
    if (ensembleOn())
        results().fitText(panelTextRoom(geometry(), 3, {tr(labels[timeRow]), tr(labels[temperatureRow]), tr(labels[runsRow])},
                                        {"      5000", "     99.99", tr("not def."), "     10000"}));
    else
        results().fitText(panelTextRoom(geometry(), 2, {tr(labels[timeRow]), tr(labels[temperatureRow])},
                                        {"      5000", "     99.99", tr("not def.")}));
}

void drawPanelBoltz()
{
    CPCanvas& c = results();
    const PanelGeometry g = geometry();
    drawPanelLabels(c, g, {tr(labels[timeRow]), tr(labels[temperatureRow])}, 2);
    writeValue(timeRow, "     0       ", panelTexts().time);
    writeValue(temperatureRow, "not def.     ", panelTexts().temperature);
    if (ensembleOn()) {
        // The runs whose counts the graphs show.
        c._move(0, g.labelBaseline(runsRow));
        c.text(tr(labels[runsRow]));
        char strValue[30];
        std::snprintf(strValue, sizeof strValue, "%10d         ", int(run().ensembleRuns));
        writePanelValue(c, g.indent, g.valueBaseline(runsRow), strValue);
    }
}

void redrawPanelBoltz()
{
    // A copy, not a reference: drawPanelBoltz overwrites both records with the start texts.
    const BoltzPanelTexts now = panelTexts();
    drawPanelBoltz();
    const PanelGeometry g = geometry();
    writePanelValue(results(), g.indent, g.valueBaseline(timeRow), now.time.c_str());
    writePanelValue(results(), g.indent, g.valueBaseline(temperatureRow), now.temperature.c_str());
    // The two calls above write to the canvas without touching the records, so these are put back
    // by hand.
    panelTexts() = now;
}

void showStateBoltz()
{
    char strValue[30];
    std::snprintf(strValue, sizeof strValue, "%10ld         ", static_cast<long>(run().t));
    writeValue(timeRow, strValue, panelTexts().time);
}

void drawPeriodBoltz()
{
    drawBoltz();
    drawMeanBoltz();
}

void showValuesBoltz()
{
    showStateBoltz();
    drawPeriodBoltz();
}

void writeTemperatureBoltz(bool defined, float T)
{
    char strValue[30];
    formatTemperatureBoltz(strValue, defined, T);
    // The reset writes the cell, so the text last written is what it shows.
    if (panelTexts().temperature == localValueText(strValue)) return;
    writeValue(temperatureRow, strValue, panelTexts().temperature);
}
