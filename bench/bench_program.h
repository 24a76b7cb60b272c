#pragma once

#include "app/commands.h"
#include "app/globals.h"
#include "app/layout.h"
#include "app/random_source.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_window.h"

// One simulation chosen and running on a 1024 x 768 screen, as gmain sets it up.
class BenchProgram {
public:
    BenchProgram(void (*choose)(), void (*setUp)())
    {
        CPWindow::setScreenSizeForTests(1024, 768);
        seedRandom(1);
        computeGeometry();
        bMenuP = new CPMenu("BOLTZ_MENU");
        sMenuP = new CPMenu("SETUP_MENU");
        eMenuP = new CPMenu("KELVO_MENU");
        setup();
        choose();
        setUp();
        start();
    }
    ~BenchProgram()
    {
        delete pS; delete pT; delete pG; delete pF;
        delete sMenuP; delete bMenuP; delete eMenuP;
        pS = pT = pG = nullptr;
        pF = nullptr;
        sMenuP = bMenuP = eMenuP = nullptr;
        kelvoSim = boltzSim = false;
        state = resetted;
        CPWindow::setScreenSizeForTests(0, 0);
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;
};
