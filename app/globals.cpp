#include "app/globals.h"

RunState state = resetted;
bool kelvoSim = false;
bool boltzSim = false;
std::int16_t speed = 100;
std::int32_t t = 0;
std::int16_t equilNum = -1;
std::int16_t atEquil = 0;
std::int16_t startNum = 40;
bool putDemon = false;
bool noColor = false;
bool showLevel = false;

CPFrame* pF = nullptr;
CPWindow* pG = nullptr;
CPWindow* pT = nullptr;
CPWindow* pS = nullptr;
CPMenu* sMenuP = nullptr;
CPMenu* eMenuP = nullptr;
CPMenu* bMenuP = nullptr;
