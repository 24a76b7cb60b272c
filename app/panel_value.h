#pragma once

class CPCanvas;

// Writes a value into a panel with the left end of its baseline at (x, baseline). The
// font is proportional, so trailing blanks alone may leave the end of a wider previous
// text standing: the value's text rows are cleared to the window's right edge first.
// Pen and fill are left as they were.
void writePanelValue(CPCanvas& c, int x, int baseline, const char* s);
