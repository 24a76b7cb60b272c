#pragma once

#include "platform/text_face.h"

#include <string>
#include <vector>

class CPCanvas;

// Writes a value into a panel with the left end of its baseline at (x, baseline). The
// font is proportional, so trailing blanks alone may leave the end of a wider previous
// text standing: the value's text rows are cleared to the window's right edge first.
// Pen and fill are left as they were.
void writePanelValue(CPCanvas& c, int x, int baseline, const char* s);

// A value as the panel shows it in the current language, from its English form: "not def."
// translated, a number's decimal point as the language writes it.
std::string localValueText(const std::string& english);

// The room the Results panel's lines leave its texts: `rows` labels at (3j + 1) lines,
// each with its value at 3j + 2.3 lines and a separator at 3j + 2.8 lines, so that a value
// never reaches into its label or the separator below it, nor a label into the separator
// above. The labels start at the left edge, the values at the indent.
textface::Room panelTextRoom(int rows, const std::vector<const char*>& labels,
                             const std::vector<const char*>& widestValues);
