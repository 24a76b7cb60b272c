#include "app/layout.h"

#include "app/commands.h"
#include "app/globals.h"
#include "app/run_loop.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_window.h"
#include "platform/system_metrics.h"
#include "platform/translation.h"

#include <algorithm>
#include <cmath>

std::int16_t screenWidth = 0;
std::int16_t screenHeight = 0;
std::int16_t diam = 0;
std::int16_t half = 0;
std::int16_t lineWidth = 1;

std::int16_t gWindowWidth = 0;
std::int16_t gWindowHeight = 0;
std::int16_t tWindowWidth = 0;
std::int16_t tWindowHeight = 0;
std::int16_t tLineHeight = 0;
std::int16_t tIdent = 0;
std::int16_t sWindowWidth = 0;
std::int16_t sWindowHeight = 0;
std::int16_t sLevel = 0;
std::int16_t fWindowWidth = 0;
std::int16_t fWindowHeight = 0;

void computeGeometry()
{
    screenWidth = static_cast<std::int16_t>(CPWindow::screenWidth());
    diam = static_cast<std::int16_t>(screenWidth / 82);
    half = static_cast<std::int16_t>((diam + 1) / 2);
    screenWidth = static_cast<std::int16_t>(diam * 82);
    screenHeight = static_cast<std::int16_t>((CPWindow::screenHeight() / 4) * 4);
    lineWidth = static_cast<std::int16_t>(std::max(1L, std::lround(screenHeight / 720.0)));
}

void computeLayout(int cxFrame, int cyFrame, int cyCaption, int cyMenu)
{
    gWindowWidth = static_cast<std::int16_t>(screenWidth * 3 / 4);
    gWindowHeight = static_cast<std::int16_t>(screenHeight / 2);
    tWindowWidth = static_cast<std::int16_t>(screenWidth - gWindowWidth - cxFrame / 2);
    tWindowHeight = gWindowHeight;
    tLineHeight = static_cast<std::int16_t>(tWindowHeight / (tPanelRows * tRowLines));
    tIdent = static_cast<std::int16_t>(tWindowWidth / 4);
    sWindowWidth = screenWidth;
    sWindowHeight = static_cast<std::int16_t>(screenHeight / 4);
    sLevel = static_cast<std::int16_t>(sWindowHeight / 12);
    fWindowWidth = static_cast<std::int16_t>(4 * cxFrame + sWindowWidth);
    fWindowHeight = static_cast<std::int16_t>(4 * cyFrame + (gWindowHeight + sWindowHeight) +
                                              3 * cyCaption + cyMenu);
}

void graphTextFont()
{
    pG->canvas().textFont("MS Sans Serif", 0.03, 0.0);
    pG->canvas().textWeight(700);
}

void setup()
{
    registerSetupCommands();

    const int cxFrame = GetSystemMetrics(SM_CXFRAME);
    const int cyFrame = GetSystemMetrics(SM_CYFRAME);
    const int cyCaption = GetSystemMetrics(SM_CYCAPTION);
    const int cyMenu = GetSystemMetrics(SM_CYMENU);
    computeLayout(cxFrame, cyFrame, cyCaption, cyMenu);

    pF = new CPFrame(tr("Entropy Simulation"), *sMenuP, CPSize(fWindowWidth, fWindowHeight),
                     CPPosition(0, 0), false);
    pF->registerClose(doCloseFrame);

    pG = new CPWindow(tr("Graphics"), CPSize(gWindowWidth, gWindowHeight), CPPosition(0, 0));
    graphTextFont();
    pG->enableClose(false);

    pT = new CPWindow(tr("Results"), CPSize(tWindowWidth, tWindowHeight),
                      CPPosition(sWindowWidth - tWindowWidth, 0));
    pT->canvas().textFont("MS Sans Serif", 0.07, 0.0);
    pT->canvas().textWeight(700);
    pT->enableClose(false);

    pS = new CPWindow(tr("System"), CPSize(sWindowWidth, sWindowHeight),
                      CPPosition(0, gWindowHeight + cyCaption + cyFrame));
    pS->enableClose(false);

    pG->activate();
}
