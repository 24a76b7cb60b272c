#pragma once

// Measures of our own windows, in pixels: the frame thickness of a child window, the
// height of its caption and of the frame's menu bar. Needs a running CPApplication.
enum {
    SM_CYCAPTION = 4,
    SM_CYMENU = 15,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
};

int GetSystemMetrics(int index);
