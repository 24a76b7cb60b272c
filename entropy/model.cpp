#include "entropy/entropy.h"

#include "app/commands.h"
#include "app/globals.h"
#include "app/random_source.h"

#include "entropy/theory.h"

#include <algorithm>
#include <cmath>

KelvoModel kelvoModel;
bool (&pop)[maxTotalCells] = kelvoModel.pop;
std::int16_t& hot2 = kelvoModel.hot2;
bool popold[maxTotalCells];

const float tempFactor = 20.0f;



void resetKelvoModel(KelvoModel& m, const Sizes& s)
{
    m.sizes = s;
    std::fill(m.pop, m.pop + maxTotalCells, false);
    std::fill(m.pop, m.pop + s.quanta, true);
    m.hot2 = 0;
}

void hopsKelvo(KelvoModel& m, std::int32_t& t, RandomSource& random, bool demon, int n)
{
    for (int step = 0; step < n; ++step) {
        hopKelvo(m, random, demon);
        ++t;
    }
}

void stepKelvo(int n)
{
    hopsKelvo(kelvoModel, t, programRandom(), putDemon, n);
    if (t >= maxTimeE()) endRun();
}

int kelvoCells() { return totalCells(kelvoModel.sizes); }
int kelvoStepNum() { return kelvoStepsPerPeriod(kelvoModel.sizes); }
std::int32_t maxTimeE() { return kelvoTimeLimit(kelvoModel.sizes); }

std::int16_t equilSplit()
{
    const Sizes& s = kelvoModel.sizes;
    return static_cast<std::int16_t>(mostProbableSplit(s.cells1, s.cells2, s.quanta));
}

float maxEntropy()
{
    // 59.52 bit for the default sizes gives 70: a tenth more, up to the next multiple of 10.
    // The largest total entropy is that of the unweighted count's most probable split,
    // which the end weighting may shift by one.
    float largest = 0.0f;
    for (int k = 0; k <= highestSplit(kelvoModel.sizes.cells1, kelvoModel.sizes.cells2, kelvoModel.sizes.quanta); ++k)
        largest = std::max(largest, splitEntropy(k).S);
    return static_cast<float>(10 * std::ceil(1.1 * largest / 10));
}

float logbinomial(int n, int k)
{
    float b = 0.0f;
    if (k == 0) return 0.0f;
    if (n / 2 < k) k = n - k;
    // The sums are rounded to single precision at every step, as the values shown expect.
    for (int i = 1; i <= k; ++i) b = static_cast<float>(std::log(double(n - i + 1)) + b);
    for (int i = 1; i <= k; ++i) b = static_cast<float>(b - std::log(double(i)));
    return static_cast<float>(b / std::log(2.0));
}

std::optional<float> temperature(int cold, int hot)
{
    if (!(cold > hot && cold != 0 && hot != 0)) return std::nullopt;
    const float ratio = static_cast<float>(cold) / static_cast<float>(hot);
    return static_cast<float>(tempFactor / std::log(double(ratio)));
}

SplitEntropy splitEntropy(const Sizes& s, int quanta2)
{
    const int quanta1 = s.quanta - quanta2;
    SplitEntropy q;
    q.S1 = logbinomial(s.cells1, quanta1);
    q.S2 = logbinomial(s.cells2, quanta2);
    q.S = q.S1 + q.S2;
    q.T1 = temperature(s.cells1 - quanta1, quanta1);
    q.T2 = temperature(s.cells2 - quanta2, quanta2);
    return q;
}

SplitEntropy splitEntropy(int quanta2) { return splitEntropy(kelvoModel.sizes, quanta2); }
