#pragma once

#include "boltzmann/boltzmann.h"

#include <cstdint>

// What the Graphics window keeps of a run: the counts as last drawn in the histogram,
// the mean counts since the mean's start and as last drawn, the fitted curve as last
// drawn, and whether the means are drawn yet and the curve is on the window (a fit that
// could not be computed leaves no curve to erase at the next mean display). An
// ensemble's histogram shows the mean counts over the runs, as last drawn, and its mean
// since the mean's start over all runs, now and as last drawn.
struct BoltzGraphsDrawn {
    std::int16_t bold[limitEnergy] = {};
    std::int16_t bMean[levelNum] = {};
    std::int16_t bMeanold[levelNum] = {};
    float y[maxPoints] = {};
    bool first = false;  // no mean drawn since the reset
    bool curveShown = false;
    float meanCountOld[levelNum] = {};
    double ensembleMean[levelNum] = {};
    double ensembleMeanOld[levelNum] = {};
};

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
