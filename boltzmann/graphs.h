#pragma once

// The Graphics window at a reset: axes, labels, the current bars and the mean stubs.
// The window is cleared, so no fitted curve is on it afterwards.
void drawBaseBoltz();

// Whether a fitted curve is on the Graphics window; `y` holds it only while this is true.
bool curveShownBoltz();

// Keeps the Graphics window's texts to the room the layout gives them; once, at the set-up.
void fitGraphTextBoltz();
