#pragma once

#include <string>

// Keeps the Results panel's texts to the room its lines give them; once, at the set-up.
void fitPanelTextBoltz();

// The Results panel at a reset: labels, separators, time 0 and no temperature.
void drawPanelBoltz();
// The panel drawn whole again with the texts it shows now, on a new canvas.
void redrawPanelBoltz();

// Writes the temperature of the last fit, or "not def." when the fit has none.
void writeTemperatureBoltz(bool defined, float T);

// The temperature text: "%10.2f" and nine blanks, or "not def." and nine blanks when
// there is no temperature or its text would not fit the buffer.
void formatTemperatureBoltz(char (&strValue)[30], bool defined, float T);

// The texts last written into the two value cells.
struct BoltzPanelTexts {
    std::string time;
    std::string temperature;
};
const BoltzPanelTexts& boltzPanelTexts();
