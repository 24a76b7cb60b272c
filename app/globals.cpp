#include "app/globals.h"

// The start values are set by resetGlobals(), which gmain calls first.

RunState state;
bool kelvoSim;
bool boltzSim;
std::int16_t speed;
std::int32_t t;
std::int16_t equilNum;
std::int16_t atEquil;
std::int16_t startNum;
bool putDemon;
bool noColor;
bool showLevel;
bool splitView;
bool showTheory;
bool logScale;

CPFrame* pF = nullptr;
CPWindow* pG = nullptr;
CPWindow* pT = nullptr;
CPWindow* pS = nullptr;
CPMenu* sMenuP = nullptr;
CPMenu* eMenuP = nullptr;
CPMenu* bMenuP = nullptr;
