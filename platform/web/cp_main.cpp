#include "platform/cp_alarm_timer.h"
#include "platform/cp_application.h"
#include "platform/translation.h"
#include "platform/web/page_texts.h"
#include "platform/web/web_bridge.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Options that only the export takes: it writes files, which the page offers through Save
// as and Save data instead.
constexpr const char* desktopOnly[] = {"--record", "--decimal-comma", "--until", "--shard", "--merge"};

// The page's address as command-line arguments: "?seed=11&demon" is "--seed=11 --demon".
EM_JS(char*, cpweb_query_arguments, (), {
    const s = CPWeb.queryArguments().join("\n");
    const size = lengthBytesUTF8(s) + 1;
    const p = _malloc(size);
    stringToUTF8(s, p, size);
    return p;
});

std::vector<std::string> queryArguments()
{
    char* joined = cpweb_query_arguments();
    std::vector<std::string> args;
    std::istringstream lines(joined);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) args.push_back(line);
    std::free(joined);
    return args;
}

}  // namespace

// The page: the program reads its options from the address, runs, and the page tells when
// it has ended. A bad option, or one the browser cannot follow, is shown on the page.
int main()
{
    std::vector<std::string> args = queryArguments();
    std::vector<std::string> argvStrings{"entropy-simulation"};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(argvStrings.size());

    // The program writes its messages (help, version, a bad option) to the standard
    // streams; the page shows what was written.
    const CPStartup startup = CP_startup(argc, argv.data());
    // The language is chosen now, from ?language= or else the browser's language (the
    // locale that emscripten derives from it).
    sendPageTexts();
    // The toolkit's options and those that write files are the desktop program's.
    for (const std::string& a : args) {
        const std::string name = a.substr(0, a.find('='));
        std::string problem;
        if (name == "--export")
            problem = tr("export: not available in the browser; use Save as and Save data instead");
        else if (CP_isToolkitArgument(a))
            problem = trArgs("unrecognized option '%1'", {name});
        else if (std::find(std::begin(desktopOnly), std::end(desktopOnly), name) != std::end(desktopOnly))
            problem = trArgs("%1: an option of the desktop program, not available in the browser", {name});
        if (!problem.empty()) {
            const std::string& program = argvStrings.front();
            cpweb_show_problem((program + ": " + problem + trArgs("\nTry '%1 --help'.\n", {program})).c_str());
            return 2;
        }
    }
    if (!startup.run) {
        std::fflush(stdout);
        std::fflush(stderr);
        cpweb_show_problem("");
        return startup.exitCode;
    }
    if (cpweb_observes_timers())
        CPAlarmTimer::setStartObserverForTests([](cpclock::Clock::time_point at, int) {
            cpweb_timer_started(std::chrono::duration<double, std::milli>(at.time_since_epoch()).count());
        });
    CPApplication application(argc, argv.data());
    CP_gmain();
    cpweb_program_ended();
    return CP_exitCode();
}
