#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

// The stationary distribution of a chain from its transition matrix (rows sum to 1):
// pi P = pi with the probabilities summing to 1, by Gaussian elimination.
inline std::vector<double> stationary(const std::vector<std::vector<double>>& P)
{
    const std::size_t n = P.size();
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) a[i][j] = P[j][i] - (i == j ? 1.0 : 0.0);
    for (std::size_t j = 0; j <= n; ++j) a[n - 1][j] = 1.0;  // one equation replaced by the sum
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        std::swap(a[c], a[pivot]);
        for (std::size_t r = 0; r < n; ++r)
            if (r != c) {
                const double f = a[r][c] / a[c][c];
                for (std::size_t j = c; j <= n; ++j) a[r][j] -= f * a[c][j];
            }
    }
    std::vector<double> pi(n);
    for (std::size_t i = 0; i < n; ++i) pi[i] = a[i][n] / a[i][i];
    return pi;
}
