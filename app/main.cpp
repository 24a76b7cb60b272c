#include "app/run_loop.h"
#include "platform/cp_application.h"
#include "platform/cp_color.h"
#include "platform/cp_printer.h"
#include "platform/cp_window.h"

// The program's start: printing settings for the platform's own printing of windows
// (black frame, no fill), then the main function.
void CP_gmain()
{
    CPPrinter::setFrame(CPColor::toRGB(0), CPColor::toRGB(-1));
    CPPrinter::setResolution(-4, false);
    CPWindow::setPrintFrame(CPColor::toRGB(0), CPColor::toRGB(-1), true);
    gmain();
}
