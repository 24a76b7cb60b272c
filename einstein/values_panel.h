#pragma once

#include <string>

// The Results window of the Einstein solid: eight labelled values, a single run's or an
// ensemble's means.

constexpr int einsteinPanelRows = 8;

// The labels and the lines between the rows; the values written again.
void drawPanelEinstein();
// The values for the time and split now; a value whose text is unchanged stays.
void writePanelValuesEinstein();
// Keeps the panel's texts to the room its lines give them.
void fitPanelTextEinstein();
// The text that row j (0..7) shows now.
const std::string& panelTextEinstein(int j);
