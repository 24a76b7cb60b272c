#pragma once

#include "platform/cp_color.h"

// Settings for the platform's own command that prints a window.
class CPPrinter {
public:
    static void setFrame(CPColor frame, CPColor fill);
    static void setResolution(int resolution, bool scaled);

    static CPColor frameColor();
    static CPColor frameFill();
    static int resolution();
    static bool resolutionScaled();
};
