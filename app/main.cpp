#include "app/export_run.h"
#include "app/options.h"
#include "app/run_loop.h"
#include "platform/cp_application.h"
#include "platform/cp_color.h"
#include "platform/cp_printer.h"
#include "platform/cp_window.h"
#include "platform/translation.h"
#include "platform/white_pages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

CPStartup CP_startup(int argc, char** argv)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    setLanguage(languageFromEnvironment(std::getenv));
    CPStartup startup = startupFromCommandLine(args, std::cout, std::cerr);
    // An export's windows have their screen's size from the start: their pixels are made
    // white on other threads while the toolkit starts.
    if (const auto& screen = programOptions.screen; startup.run && screen)
        white_pages::prepare(std::size_t(screen->width) * std::size_t(screen->height) * sizeof(std::uint32_t));
    return startup;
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
