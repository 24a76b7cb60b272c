#include "platform/cp_printer.h"

namespace {
CPColor frame{0, 0, 0};
CPColor fill;
int printResolution = 0;
bool scaledResolution = false;
}  // namespace

void CPPrinter::setFrame(CPColor f, CPColor fi)
{
    frame = f;
    fill = fi;
}

void CPPrinter::setResolution(int resolution, bool scaled)
{
    printResolution = resolution;
    scaledResolution = scaled;
}

CPColor CPPrinter::frameColor() { return frame; }
CPColor CPPrinter::frameFill() { return fill; }
int CPPrinter::resolution() { return printResolution; }
bool CPPrinter::resolutionScaled() { return scaledResolution; }
