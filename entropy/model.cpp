#include "entropy/entropy.h"
#include "entropy/settings.h"

#include "app/simulation/random_source.h"
#include "entropy/state.h"
#include "entropy/theory.h"

#include <algorithm>
#include <cmath>

const double tempFactor = 20.0;

void resetKelvoModel(KelvoModel& m, const EntropySizes& s)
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
    hopsKelvo(shownKelvo(), run().t, programRandom(), entropySettings().putDemon, n);
}

int kelvoCells() { return totalCells(shownKelvo().sizes); }
int kelvoStepNum() { return kelvoStepsPerPeriod(shownKelvo().sizes); }
std::int32_t maxTimeE() { return kelvoTimeLimit(shownKelvo().sizes); }

std::int16_t equilSplit()
{
    const EntropySizes& s = shownKelvo().sizes;
    return static_cast<std::int16_t>(mostProbableSplit(s.cells1, s.cells2, s.quanta));
}

float maxEntropy()
{
    // 59.52 bit for the default sizes gives 70: a tenth more, up to the next multiple of 10.
    // The largest total entropy is that of the unweighted count's most probable split,
    // which the end weighting may shift by one. An ensemble's drawing asks every period:
    // the sum over the splits is made once for each sizes.
    thread_local struct {
        std::int16_t cells1 = 0, cells2 = 0, quanta = 0;
        float top = 0;
    } known;
    const EntropySizes& s = shownKelvo().sizes;
    if (known.cells1 == s.cells1 && known.cells2 == s.cells2 && known.quanta == s.quanta) return known.top;
    double largest = 0.0;
    for (int k = 0; k <= highestSplit(s.cells1, s.cells2, s.quanta); ++k)
        largest = std::max(largest, splitEntropy(k).S);
    known = {s.cells1, s.cells2, s.quanta, static_cast<float>(10 * std::ceil(1.1 * largest / 10))};
    return known.top;
}

double logbinomial(int n, int k)
{
    double b = 0.0;
    if (k == 0) return 0.0;
    if (n / 2 < k) k = n - k;
    // In double precision: single-precision sums miss the second decimal of 67 values
    // with n <= 200, none of them for 20 or 60 cells.
    for (int i = 1; i <= k; ++i) b += std::log(double(n - i + 1));
    for (int i = 1; i <= k; ++i) b -= std::log(double(i));
    return b / std::log(2.0);
}

std::optional<double> temperature(int cold, int hot)
{
    if (!(cold > hot && cold != 0 && hot != 0)) return std::nullopt;
    return tempFactor / std::log(double(cold) / double(hot));
}

SplitEntropy splitEntropy(const EntropySizes& s, int quanta2)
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

SplitEntropy splitEntropy(int quanta2) { return splitEntropy(shownKelvo().sizes, quanta2); }
