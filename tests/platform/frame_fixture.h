/*
 * Builds a frame with its menu and owns the child windows a test opens; teardown then removes them
 * in a set order and resets the shared screen size.
 */
#pragma once

#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_window.h"

#include <gtest/gtest.h>

#include <memory>

// A frame with the selection menu; the child windows a test makes are deleted first.
class FrameFixture : public ::testing::Test {
protected:
    void makeFrame(CPSize outer = {600, 500}, CPPosition at = {0, 0})
    {
        frame = std::make_unique<CPFrame>("Entropy Simulation", menu, outer, at, false);
    }

    void TearDown() override
    {
        windows.clear();
        frame.reset();
        // The size is static, so a test's setting would last into the next one.
        CPWindow::setScreenSize(0, 0);
    }

    CPWindow& addWindow(const char* title, CPSize client, CPPosition at)
    {
        windows.push_back(std::make_unique<CPWindow>(title, client, at));
        return *windows.back();
    }

    CPMenu menu{"SETUP_MENU"};
    std::unique_ptr<CPFrame> frame;
    std::vector<std::unique_ptr<CPWindow>> windows;
};
