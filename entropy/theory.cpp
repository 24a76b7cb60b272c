#include "entropy/theory.h"

#include <algorithm>
#include <cmath>

namespace {

// ln C(n, k), 0 <= k <= n.
double logChoose(int n, int k)
{
    return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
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
    const double n1 = cells1, n2 = cells2, n = cells1 + cells2, q = quanta;
    // The share among unweighted arrangements, C(cells1, quanta - k) C(cells2, k) / C(n, quanta),
    // times each system's end weighting, over the end weighting of the whole row: of its
    // C(n, quanta) arrangements the shares (n - q)(n - q - 1), 2 q (n - q) and q (q - 1)
    // of n (n - 1) have no, one and both end cells occupied.
    const double unweighted = std::exp(logChoose(cells1, quanta - k) + logChoose(cells2, k) - logChoose(cells1 + cells2, quanta));
    const double ends1 = (2 * n1 - (q - k)) / (2 * n1), ends2 = (2 * n2 - k) / (2 * n2);
    const double row = ((n - q) * (n - q - 1) + q * (n - q) + q * (q - 1) / 4) / (n * (n - 1));
    return unweighted * ends1 * ends2 / row;
}

std::vector<double> splitDistribution(int cells1, int cells2, int quanta)
{
    std::vector<double> p(std::size_t(highestSplit(cells1, cells2, quanta) + 1));
    for (std::size_t k = 0; k < p.size(); ++k) p[k] = splitProbability(cells1, cells2, quanta, int(k));
    return p;
}

int mostProbableSplit(int cells1, int cells2, int quanta)
{
    // Neighbouring weights compare exactly through their ratio, in whole numbers:
    // w(k+1) / w(k) = (quanta - k) (cells2 - k) (2 cells1 - quanta + k + 1) (2 cells2 - k - 1)
    //               / ((k + 1) (cells1 - quanta + k + 1) (2 cells1 - quanta + k) (2 cells2 - k)).
    // The weights are a product of log-concave sequences, so they rise to one peak (or two
    // equal ones) and fall.
    const int top = highestSplit(cells1, cells2, quanta);
    int k = 0;
    while (k < top) {
        const long long up = static_cast<long long>(quanta - k) * (cells2 - k) * (2 * cells1 - quanta + k + 1) *
                             (2 * cells2 - k - 1);
        const long long down = static_cast<long long>(k + 1) * (cells1 - quanta + k + 1) * (2 * cells1 - quanta + k) *
                               (2 * cells2 - k);
        if (up <= down) break;
        ++k;
    }
    return k;
}
