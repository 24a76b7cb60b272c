#pragma once

#include <memory>

// Starts and ends the toolkit: one per process, before any window, menu or dialog.
// Uses Qt's Fusion style and our fonts, so that window measures are the same everywhere.
class CPApplication {
public:
    CPApplication(int& argc, char** argv);
    ~CPApplication();
    CPApplication(const CPApplication&) = delete;
    CPApplication& operator=(const CPApplication&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The program's start function; the platform calls it once and ends the process when
// it returns.
void CP_gmain();
