#pragma once

#include "boltzmann/boltzmann.h"

#include <cstdint>

// The mean distribution since t = 500 and its exponential least-squares fit, as pure
// functions of the level statistics; the graphs evaluate them every 100 steps.

// Whether the mean and the fit are recomputed in the period shown at time t: every 100
// periods after the mean's start, t = 600, 700, ..., 5000 for the default sizes.
bool isMeanTimeBoltz(std::int32_t t);

// The steps added into btot once the period shown at time t has made its steps: those
// after the mean's start up to t + steps per period - 1; t - 500 for the default sizes.
std::int32_t meanStepsBoltz(std::int32_t t);

// means[L] = totals[L] / meanStepsBoltz(t), truncated, for the levels 0..10. Needs a
// time after the mean's start.
void computeMeanBoltz(const std::int64_t totals[levelNum], std::int32_t t, std::int16_t means[levelNum]);

// The number of points: the levels before the first empty mean level, 11 if none is empty.
std::int16_t fitPointsBoltz(const std::int16_t means[levelNum]);
// An ensemble's means, not truncated: the levels before the first below one particle.
std::int16_t fitPointsBoltz(const double means[levelNum]);

// An unweighted least-squares line through (L, ln means[L]) for L = 0..S-1.
struct BoltzFit {
    std::int16_t S = 0;
    float Sx = 0, Sxx = 0, delta = 0;
    float Sy = 0, Sxy = 0;
    float a = 0;      // intercept
    float slope = 0;  // b of the fitted exponential A e^(b x)
    float A = 0;      // e^a
    float T = 0;      // -tempConst / slope
    // false with fewer than two points or a zero slope: there is no curve and no
    // temperature, and nothing has been divided by zero.
    bool defined = false;
};
BoltzFit fitBoltz(const std::int16_t means[levelNum]);
BoltzFit fitBoltz(const double means[levelNum]);

// Point i (0..100) of the fitted curve, at energy i / 10.
float fitCurveBoltz(const BoltzFit& fit, int i);
