// Prints the reference values that the physics tests compare the program's ensemble
// with: entropy-reference [runs] [threads].
#include "reference.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 40000;
    const int threads = argc > 2 ? std::atoi(argv[2]) : int(std::thread::hardware_concurrency());
    const Estimate e = referenceMeanEnergy2(runs, 200000, 1, threads > 0 ? threads : 1);
    std::printf("quanta in system 2 at t = 200000, %d runs: mean %.4f, standard error %.4f\n", runs, e.mean,
                e.standardError);
    const auto p = endWeightedSplitProbabilities(20, 60, 20);
    double mean = 0;
    for (std::size_t k = 0; k < p.size(); ++k) mean += double(k) * p[k];
    std::printf("at balance, from the end-weighted count: mean %.4f\n", mean);
}
