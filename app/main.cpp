#include "app/export_run.h"
#include "app/options.h"
#include "app/run_loop.h"
#include "platform/cp_application.h"
#include "platform/cp_color.h"
#include "platform/cp_printer.h"
#include "platform/cp_window.h"
#include "platform/translation.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

CPStartup CP_startup(int argc, char** argv)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    setLanguage(languageFromEnvironment(std::getenv));
    return startupFromCommandLine(args, std::cout, std::cerr);
}

// The program's start: printing settings for the platform's own printing of windows
// (black frame, no fill), then the main function.
void CP_gmain()
{
    CPPrinter::setFrame(CPColor::toRGB(cpcolor::black), CPColor::toRGB(cpcolor::none));
    CPPrinter::setResolution(-4, false);
    CPWindow::setPrintFrame(CPColor::toRGB(cpcolor::black), CPColor::toRGB(cpcolor::none), true);
    // An export's process ends with it.
    gmain(programOptions.exportDir ? Teardown::processEnds : Teardown::whole);
}

int CP_exitCode() { return exportExitStatus(); }

bool CP_isToolkitArgument(const std::string& arg) { return isToolkitOption(arg); }
