#!/bin/sh
# How close the runs come to balance by their end: for each size, an ensemble's mean
# quanta in system 2 at the time limit against the equilibrium mean that theory.csv's
# probabilities give, and the Boltzmann mean since its start against the predicted
# occupation, with their standard errors and the wall time of each export.
#   scripts/measure-settling.sh [PROGRAM] [RUNS]
set -eu
program=${1:-build/entropy-simulation}
runs=${2:-1000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

entropy() {  # cells1 cells2 quanta
    start=$(date +%s.%N)
    "$program" --simulation entropy --cells "$1,$2" --quanta "$3" --runs "$runs" --seed 1 --export "$dir/e" 2>/dev/null
    end=$(date +%s.%N)
    awk -F, -v runs="$runs" -v sizes="$1+$2 cells, $3 quanta" -v secs="$(echo "$end - $start" | bc)" '
        FNR == 1 { next }
        FILENAME ~ /theory/ { eq += $1 * $4; next }
        { t = $1; m = $4; sd = $5 }
        END {
            se = sd / sqrt(runs - 1)
            printf "%-26s t %10d  E2 %8.4f +- %.4f  balance %8.4f  ratio %.4f +- %.4f  (%.1f s)\n",
                   sizes, t, m, se, eq, m / eq, se / eq, secs
        }' "$dir/e/theory.csv" "$dir/e/data.csv"
}

boltzmann() {  # particles excitation
    start=$(date +%s.%N)
    "$program" --simulation boltzmann --particles "$1" --excitation "$2" --runs "$runs" --seed 1 --export "$dir/b" 2>/dev/null
    end=$(date +%s.%N)
    printf "%s particles, %s quanta (%.1f s): level mean - predicted\n" "$1" "$2" "$(echo "$end - $start" | bc)"
    awk -F, 'FNR > 1 && $1 <= 5 { printf "  level %s: %s - %s = %+.5f\n", $1, $2, $3, $2 - $3 }' "$dir/b/theory.csv"
}

for size in "100 100 50" "100 100 100" "200 200 100" "200 200 200" "2 200 1" "2 200 2" "200 2 50" "200 2 101" "20 60 20" "40 120 40"; do
    # shellcheck disable=SC2086
    entropy $size
done
for size in "20 10" "160 80" "400 100" "400 400"; do
    # shellcheck disable=SC2086
    boltzmann $size
done
