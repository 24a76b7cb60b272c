#include "platform/cp_application.h"
#include "platform/mp4_module.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Every test runs with the toolkit started, on Qt's offscreen platform unless told otherwise.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    CPApplication application(argc, argv);
    // The tests run from their own folder; the program's modules are built beside the program.
    useModulesFrom(MODULE_DIR);
    return RUN_ALL_TESTS();
}
