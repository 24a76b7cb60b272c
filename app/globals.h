#pragma once

#include <cstdint>

class CPFrame;
class CPWindow;
class CPMenu;

// Run state; the enumerators keep their order.
enum RunState { aborting, running, stopped, closed, resetted };

extern RunState state;
extern bool kelvoSim;
extern bool boltzSim;
extern std::int16_t speed;     // 1..100; a period lasts 1000 / speed ms
extern std::int32_t t;         // simulated time in model steps
extern std::int16_t equilNum;  // hot2 at which the entropy run pauses; -1: never
extern std::int16_t atEquil;   // periods that pass before the equilibrium test again
extern std::int16_t startNum;  // particles in the first excited level at a Boltzmann reset
extern bool putDemon;
extern bool noColor;
extern bool showLevel;
extern bool splitView;   // the entropy graph shows the split distribution, not the time curves
extern bool showTheory;  // the Boltzmann graph shows the predicted occupation
extern bool logScale;    // the Boltzmann count axis is logarithmic

extern CPFrame* pF;
extern CPWindow* pG;
extern CPWindow* pT;
extern CPWindow* pS;
extern CPMenu* sMenuP;
extern CPMenu* eMenuP;
extern CPMenu* bMenuP;

// What Motion accepts, and the command line with it. Select exitation's range follows
// the particles (app/sizes.h).
constexpr std::int16_t minSpeed = 1, maxSpeed = 100;
