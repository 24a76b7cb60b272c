#pragma once

#include "platform/cp_color.h"

// Settings for the platform's own command that prints a window.
class CPPrinter {
public:
    static void setFrame(CPColor frame, CPColor fill);
    // The program's resolution request; the platform prints at the printer's own.
    static void setResolution(int resolution, bool scaled);

    static CPColor frameColor();
    static CPColor frameFill();
};
