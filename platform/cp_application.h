#pragma once

#include <memory>
#include <string>

// Starts and ends the toolkit: one per process, before any window, menu or dialog.
// Uses Qt's Fusion style and our fonts, so that window measures are the same everywhere.
class CPApplication {
public:
    // When the toolkit finds no display to open windows on, the process ends here with
    // exit status 1 and `noDisplayMessage` (with the toolkit's reason) on standard error,
    // in place of the toolkit's own abort.
    CPApplication(int& argc, char** argv, std::string noDisplayMessage = "cannot open a window: no display");
    ~CPApplication();
    CPApplication(const CPApplication&) = delete;
    CPApplication& operator=(const CPApplication&) = delete;

    // Headless runs build the frame and the child windows without widgets: the program
    // draws into their canvases and writes files, and nothing is shown. Set before the
    // frame exists; the process entry sets it from CPStartup::headless.
    static void setWindowless(bool windowless);
    static bool windowless();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// What the program asks of the process before the toolkit starts.
struct CPStartup {
    bool run = true;        // false: the process ends at once with exitCode
    int exitCode = 0;
    bool headless = false;  // the toolkit runs offscreen: no window on the user's screen
    // Said, with exit status 1, when there is no display to open the windows on.
    std::string noDisplayMessage = "cannot open a window: no display";
};

// The program's hooks, called by the platform in this order:
// CP_startup with the process's arguments, before the toolkit starts;
CPStartup CP_startup(int argc, char** argv);
// CP_gmain once the toolkit has started; the process ends when it returns,
void CP_gmain();
// with the exit status that CP_exitCode gives then.
int CP_exitCode();
// Whether an argument is one of the toolkit's own options, which the program leaves to
// the toolkit (the browser edition has none and refuses them).
bool CP_isToolkitArgument(const std::string& arg);
