/*
 * Keeps one screen size and one print frame for the whole program; setters only store values,
 * which later getter calls return as copies.
 */
#include "platform/cp_window.h"

// The settings every window shares, whichever backend shows the windows.

namespace {

CPSize fixedScreen;
CPColor printFrame{0, 0, 0};
CPColor printFill;
bool printFrameOn = true;

}  // namespace

CPSize CPWindow::fixedScreenSize() { return fixedScreen; }
void CPWindow::setScreenSize(int width, int height) { fixedScreen = {width, height}; }

// Replaces all three values at once, so a caller changing one must pass the other two again.
void CPWindow::setPrintFrame(CPColor frame, CPColor fill, bool framed)
{
    printFrame = frame;
    printFill = fill;
    printFrameOn = framed;
}

CPColor CPWindow::printFrameColor() { return printFrame; }
CPColor CPWindow::printFrameFill() { return printFill; }
bool CPWindow::printFramed() { return printFrameOn; }
