#pragma once

#include "app/commands.h"
#include "app/globals.h"
#include "app/program.h"
#include "app/random_source.h"
#include "platform/cp_window.h"

// One simulation chosen and running on a 1024 x 768 screen, as gmain sets it up.
class BenchProgram {
public:
    BenchProgram(void (*choose)(), void (*setUp)())
    {
        CPWindow::setScreenSize(1024, 768);
        resetGlobals();
        seedRandom(1);
        buildProgram();
        choose();
        setUp();
        start();
    }
    ~BenchProgram()
    {
        teardownProgram();
        resetGlobals();
        CPWindow::setScreenSize(0, 0);
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;
};
