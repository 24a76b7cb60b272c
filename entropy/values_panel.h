#pragma once

#include "app/simulation/panel_value.h"
#include "entropy/entropy.h"

#include <optional>
#include <string>

// The Results window of the entropy simulation: eight labelled values.

constexpr int kelvoPanelRows = 8;

// What a single run's panel shows: the time and the split.
struct KelvoSplitShown {
    long t;
    int quanta1, quanta2;
    SplitEntropy q;
};

// What the panel keeps of a run: the text each row shows, as last written (a reset of the
// panel forgets them), the split whose values it shows while it shows a single run's
// values, and an ensemble's last row label.
struct KelvoPanelDrawn {
    PanelTexts lastTexts{kelvoPanelRows};
    std::optional<KelvoSplitShown> lastSplit;
    std::string splitLabel;
};

// Writes the eight values of the panel for the current time and split; a value whose
// text is the one last written there is left as it stands.
void writePanelValuesKelvo(const SplitEntropy& q);
// The next writePanelValuesKelvo writes all eight values.
void forgetPanelTextsKelvo();
// What every period draws: the graph's curves (or the split view's bars) grow from the
// run's history, which it notes.
void drawPeriodKelvo();
// Brings the views of the run's state up to it, whatever periods passed since: the
// panel values and the changed cells. Drawn now or after a few periods, they come out
// the same.
void showStateKelvo();
// Both: the panel values, the curves and the changed cells.
void showValuesKelvo();
// The panel's labels and the lines between its rows.
void drawPanelLabelsKelvo();
// Keeps the panel's texts to the room its lines give them; once, at the set-up.
void fitPanelTextKelvo();

// The text that row j (0..7) of the values panel shows.
const std::string& lastPanelTextKelvo(int j);
// The label of row j, as the panel shows it.
const char* panelLabelKelvo(int j);
