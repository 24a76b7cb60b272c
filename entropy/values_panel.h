#pragma once

#include <string>

struct SplitEntropy;

// The Results window of the entropy simulation: eight labelled values.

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
