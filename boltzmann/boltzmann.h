#pragma once

#include "boltzmann/sizes.h"

#include <cstdint>

constexpr int maxEnergy = 10;      // the highest level shown, averaged and fitted
constexpr int levelNum = maxEnergy + 1;
// Entries of the level counts: no particle holds more quanta than all particles hold,
// and there are never more quanta than particles.
constexpr int limitEnergy = maxParticles + 2;
constexpr int maxPoints = 101;     // points of the fitted curve
extern const float tempConst;  // 80.0

// One run of the model: its sizes, fixed at its reset, the particles' levels, the
// counts per level and their sums from the mean's start on. Copies run beside each
// other, each with its own random source; the windows show the run's own (state.h).
struct BoltzModel {
    BoltzmannSizes sizes;
    std::int16_t e[maxParticles] = {};
    std::int16_t b[limitEnergy] = {};
    std::int64_t btot[levelNum] = {};  // a long run of many particles passes 2^31
    std::int16_t quanta = 0;  // the particles raised at the reset
    std::int32_t meanStart = 0;  // the sizes' boltzMeanStart, kept for the steps
};

// `excitation` distinct particles, drawn at random, raised to level 1.
template <class Random>
void resetBoltzModel(BoltzModel& m, const BoltzmannSizes& s, int excitation, Random& random)
{
    m.sizes = s;
    m.meanStart = boltzMeanStart(s);
    const int particles = s.particles;
    for (auto& energy : m.e) energy = 0;
    for (int raised = 0; raised < excitation;) {
        const int j = random.index(particles);
        if (m.e[j] == 0) {
            m.e[j] = 1;
            ++raised;
        }
    }
    for (auto& count : m.b) count = 0;
    m.b[0] = static_cast<std::int16_t>(particles - excitation);
    m.b[1] = static_cast<std::int16_t>(excitation);
    for (auto& sum : m.btot) sum = 0;
    m.quanta = static_cast<std::int16_t>(excitation);
}

// The giver and the receiver of one step; the receiver is drawn before the giver's
// energy is looked at, so that every step takes the same draws.
struct BoltzTransfer {
    int giver, receiver;
};
template <class Random>
BoltzTransfer chooseTransferBoltz(const BoltzModel& m, Random& random)
{
    const int i = random.index(m.sizes.particles);
    return {i, random.neighbour(i, m.sizes.particles)};
}
inline bool transferMovesBoltz(const BoltzModel& m, const BoltzTransfer& tr) { return m.e[tr.giver] > 0; }
// One quantum from the giver to the receiver; the counts follow.
inline void applyTransferBoltz(BoltzModel& m, const BoltzTransfer& tr)
{
    std::int16_t& ei = m.e[tr.giver];
    std::int16_t& ek = m.e[tr.receiver];
    // One after the other, so that equal or adjacent levels come out right.
    --m.b[ei];
    --m.b[ek];
    ++m.b[ei - 1];
    ++m.b[ek + 1];
    --ei;
    ++ek;
}
// Adds the counts of levels 0..10 into btot for a step made at time t after the mean's start.
inline void accumulateBoltz(BoltzModel& m, std::int32_t t)
{
    if (t <= m.meanStart) return;
    for (int L = 0; L <= maxEnergy; ++L) m.btot[L] += m.b[L];
}
// One step at time t, without windows.
template <class Random>
void stepBoltzModel(BoltzModel& m, std::int32_t t, Random& random)
{
    const BoltzTransfer tr = chooseTransferBoltz(m, random);
    if (transferMovesBoltz(m, tr)) applyTransferBoltz(m, tr);
    accumulateBoltz(m, t);
}

// What follows from the sizes of the run shown.
int boltzParticles();                // 80 by default
int boltzStepNum();                  // steps per period, 1 by default
std::int32_t startMeanTime();        // 500 by default
std::int32_t maxTimeB();             // 5000 by default

// Set-up once after the choice, before the reset: coordinates, texts.
void setBoltz();
// Resets the model and draws the empty displays.
void initBoltz();
// One period's steps, at times t, t + 1, ...; does not advance t.
void stepBoltz();
// What every period draws: the graphs, which grow from what they showed.
void drawPeriodBoltz();
// Writes the time: the view of the run's state that does not grow from the periods before.
void showStateBoltz();
// Both: writes the time and brings the graphs up to date.
void showValuesBoltz();

void drawBoltz();
void drawMeanBoltz();
void drawDistBoltz();
void drawSystemBoltz();
