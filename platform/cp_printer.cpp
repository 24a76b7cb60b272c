/*
 * Keeps the frame and fill colours in file-level state, shared by all callers.
 */
#include "platform/cp_printer.h"

namespace {
CPColor frame{0, 0, 0};
CPColor fill;
}  // namespace

void CPPrinter::setFrame(CPColor f, CPColor fi)
{
    frame = f;
    fill = fi;
}

void CPPrinter::setResolution(int, bool) {}

CPColor CPPrinter::frameColor() { return frame; }
CPColor CPPrinter::frameFill() { return fill; }
