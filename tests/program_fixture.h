#pragma once

#include "app/commands.h"
#include "app/simulation/simulation.h"
#include "boltzmann/simulation.h"
#include "entropy/simulation.h"
#include "app/program.h"
#include "app/simulation/random_source.h"
#include "platform/cp.h"
#include "platform/cp_clock.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_modal_dialog.h"
#include "platform/cp_window.h"
#include "resources/menu_ids.h"

#include <gtest/gtest.h>

// The program as gmain builds it before the selection phase, on a fixed screen:
// fresh globals, the three menus, the frame and the three windows. TearDown deletes
// them in the teardown order and removes every test seam.
class ProgramFixture : public ::testing::Test {
protected:
    void buildProgram(int screenW = 1024, int screenH = 768, unsigned seed = 1)
    {
        CPWindow::setScreenSize(screenW, screenH);
        resetRun();
        seedRandom(seed);
        ::buildProgram();
    }

    void TearDown() override
    {
        teardownProgram();
        CP::setDriverForTests(nullptr);
        CPModalDialog::setShowHookForTests(nullptr);
        cpclock::setFastForTests(false);
        CPWindow::setScreenSize(0, 0);
    }
};
