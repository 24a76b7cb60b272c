#pragma once

#include "app/commands.h"
#include "app/globals.h"
#include "app/layout.h"
#include "app/random_source.h"
#include "platform/cp.h"
#include "platform/cp_clock.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_modal_dialog.h"
#include "platform/cp_window.h"

#include <gtest/gtest.h>

// The program as gmain builds it before the selection phase, on a fixed screen:
// fresh globals, the three menus, the frame and the three windows. TearDown deletes
// them in the teardown order and removes every test seam.
class ProgramFixture : public ::testing::Test {
protected:
    void buildProgram(int screenW = 1024, int screenH = 768, unsigned seed = 1)
    {
        CPWindow::setScreenSizeForTests(screenW, screenH);
        resetGlobals();
        seedRandom(seed);
        computeGeometry();
        bMenuP = new CPMenu("BOLTZ_MENU");
        sMenuP = new CPMenu("SETUP_MENU");
        eMenuP = new CPMenu("KELVO_MENU");
        setup();
    }

    static void resetGlobals()
    {
        state = resetted;
        kelvoSim = boltzSim = false;
        speed = 100;
        t = 0;
        equilNum = -1;
        atEquil = 0;
        startNum = 40;
        putDemon = noColor = showLevel = false;
    }

    void TearDown() override
    {
        delete pS; delete pT; delete pG; delete pF;
        delete sMenuP; delete bMenuP; delete eMenuP;
        pS = pT = pG = nullptr;
        pF = nullptr;
        sMenuP = bMenuP = eMenuP = nullptr;
        CP::setDriverForTests(nullptr);
        CPModalDialog::setShowHookForTests(nullptr);
        cpclock::setFastForTests(false);
        CPWindow::setScreenSizeForTests(0, 0);
    }
};
