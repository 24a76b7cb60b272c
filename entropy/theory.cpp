#include "entropy/theory.h"

#include <algorithm>
#include <cmath>

namespace {

// ln C(n, k), 0 <= k <= n.
double logChoose(int n, int k)
{
    return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

double logWeight(int cells1, int cells2, int quanta, int k)
{
    return logChoose(cells1, quanta - k) + logChoose(cells2, k);
}

}  // namespace

int highestSplit(int cells1, int cells2, int quanta)
{
    (void)cells1;
    return std::min(quanta, cells2);
}

double splitProbability(int cells1, int cells2, int quanta, int k)
{
    if (k < 0 || k > highestSplit(cells1, cells2, quanta) || quanta - k > cells1) return 0.0;
    return std::exp(logWeight(cells1, cells2, quanta, k) - logChoose(cells1 + cells2, quanta));
}

std::vector<double> splitDistribution(int cells1, int cells2, int quanta)
{
    std::vector<double> p(std::size_t(highestSplit(cells1, cells2, quanta) + 1));
    for (std::size_t k = 0; k < p.size(); ++k) p[k] = splitProbability(cells1, cells2, quanta, int(k));
    return p;
}

int mostProbableSplit(int cells1, int cells2, int quanta)
{
    // Neighbouring weights compare exactly through their ratio:
    // w(k+1) / w(k) = (quanta - k) (cells2 - k) / ((k + 1) (cells1 - quanta + k + 1)),
    // so the weights rise while that ratio exceeds 1, in whole numbers.
    const int top = highestSplit(cells1, cells2, quanta);
    int k = 0;
    while (k < top) {
        const long long up = static_cast<long long>(quanta - k) * (cells2 - k);
        const long long down = static_cast<long long>(k + 1) * (cells1 - quanta + k + 1);
        if (up <= down) break;
        ++k;
    }
    return k;
}
