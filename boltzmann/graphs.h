#pragma once

// The Graphics window at a reset: axes, labels, the current bars and the mean stubs.
// The window is cleared, so no fitted curve is on it afterwards.
void drawBaseBoltz();
// The base picture without the clearing: axes, labels, ticks, current bars, mean stubs.
void drawScaffoldBoltz();

// The Graphics window drawn afresh for the state last shown: the base picture, the legend
// once the means are shown, the mean bars and the curve.
void drawGraphicsBoltz();
// Whether a fitted curve is on the Graphics window; `y` holds it only while this is true.
bool curveShownBoltz();

// Keeps the Graphics window's texts to the room the layout gives them; once, at the set-up.
void fitGraphTextBoltz();

// drawGraphicsBoltz for the options in force, after a View command.
void redrawGraphicsBoltz();
