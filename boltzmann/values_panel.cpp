#include "boltzmann/values_panel.h"

#include "app/simulation/ensemble.h"
#include "app/simulation/run.h"
#include "app/simulation/layout.h"
#include "app/simulation/panel_value.h"
#include "boltzmann/boltzmann.h"
#include "platform/cp_canvas.h"
#include "platform/cp_window.h"
#include "platform/translation.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

namespace {

BoltzPanelTexts panelTexts;

constexpr const char* timeLabel = N_(" Time steps:");
constexpr const char* temperatureLabel = N_(" Temperature: ");
constexpr const char* runsLabel = N_(" Runs:");

CPCanvas& results() { return run().pT->canvas(); }

int timeRow() { return static_cast<int>(2.3 * run().layout.tLineHeight); }
int temperatureRow() { return static_cast<int>(5.3 * run().layout.tLineHeight); }

void separator(int row)
{
    results()._move(0, row);
    results()._draw(run().layout.tWindowWidth, row);
}

void writeValue(int row, const char* english, std::string& record)
{
    record = localValueText(english);
    writePanelValue(results(), run().layout.tIdent, row, record.c_str());
}

}  // namespace

const BoltzPanelTexts& boltzPanelTexts() { return panelTexts; }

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
        results().fitText(panelTextRoom(3, {tr(timeLabel), tr(temperatureLabel), tr(runsLabel)},
                                        {"      5000", "     99.99", tr("not def."), "     10000"}));
    else
        results().fitText(
            panelTextRoom(2, {tr(timeLabel), tr(temperatureLabel)}, {"      5000", "     99.99", tr("not def.")}));
}

void drawPanelBoltz()
{
    CPCanvas& c = results();
    c._move(0, run().layout.tLineHeight);
    c.text(tr(timeLabel));
    separator(static_cast<int>(2.8 * run().layout.tLineHeight));
    c._move(0, 4 * run().layout.tLineHeight);
    c.text(tr(temperatureLabel));
    separator(static_cast<int>(5.8 * run().layout.tLineHeight));
    writeValue(timeRow(), "     0       ", panelTexts.time);
    writeValue(temperatureRow(), "not def.     ", panelTexts.temperature);
    if (ensembleOn()) {
        // The runs whose counts the graphs show.
        c._move(0, 7 * run().layout.tLineHeight);
        c.text(tr(runsLabel));
        char strValue[30];
        std::snprintf(strValue, sizeof strValue, "%10d         ", int(run().ensembleRuns));
        writePanelValue(c, run().layout.tIdent, static_cast<int>(8.3 * run().layout.tLineHeight), strValue);
    }
}

void showStateBoltz()
{
    char strValue[30];
    std::snprintf(strValue, sizeof strValue, "%10ld         ", static_cast<long>(run().t));
    writeValue(timeRow(), strValue, panelTexts.time);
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
    if (panelTexts.temperature == localValueText(strValue)) return;
    writeValue(temperatureRow(), strValue, panelTexts.temperature);
}
