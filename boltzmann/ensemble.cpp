#include "boltzmann/ensemble.h"

#include "app/ensemble.h"
#include "app/globals.h"
#include "app/random_stream.h"
#include "boltzmann/boltzmann.h"
#include "boltzmann/fit.h"
#include "platform/parallel_runner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// A copy of the model with its own random stream, of the sizes run 0 takes at the same
// reset.
struct BoltzCopy {
    BoltzModel model;
    RandomStream random;
};

std::vector<BoltzCopy> copies;

}  // namespace

void resetEnsembleBoltz()
{
    const std::size_t wanted = std::size_t(ensembleRuns - 1);
    if (copies.size() != wanted) {
        copies.assign(wanted, BoltzCopy{});
        for (std::size_t i = 0; i < wanted; ++i) copies[i].random = RandomStream(runSeed(int(i) + 1));
    }
    ensembleRunner().run(int(copies.size()), [](int begin, int end) {
        for (int r = begin; r < end; ++r) {
            BoltzCopy& c = copies[std::size_t(r)];
            resetBoltzModel(c.model, sizes, startNum, c.random);
        }
    });
}

void stepEnsembleBoltz()
{
    const std::int32_t time = t;
    const int steps = boltzStepNum();
    ensembleRunner().run(int(copies.size()), [time, steps](int begin, int end) {
        for (int r = begin; r < end; ++r) {
            BoltzCopy& c = copies[std::size_t(r)];
            for (int j = 0; j < steps; ++j) stepBoltzModel(c.model, time + j, c.random);
        }
    });
}

void dropEnsembleBoltz() { copies.clear(); }

MeanSd ensembleCountBoltz(int L)
{
    MeanSd m;
    m.count = long(copies.size()) + 1;
    double sum = b[L];
    for (const BoltzCopy& c : copies) sum += c.model.b[L];
    m.mean = sum / double(m.count);
    double squares = (b[L] - m.mean) * (b[L] - m.mean);
    for (const BoltzCopy& c : copies) squares += (c.model.b[L] - m.mean) * (c.model.b[L] - m.mean);
    m.sd = std::sqrt(squares / double(m.count));
    return m;
}

void computeEnsembleMeanBoltz(std::int32_t t, double means[11])
{
    const double divisor = double(meanStepsBoltz(t)) * double(copies.size() + 1);
    for (int L = 0; L <= maxEnergy; ++L) {
        std::int64_t sum = btot[L];
        for (const BoltzCopy& c : copies) sum += c.model.btot[L];
        means[L] = double(sum) / divisor;
    }
}
