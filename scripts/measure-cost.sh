#!/bin/sh
# Measures what the program's periods and its export cost on this machine:
#
# 1. A whole run at speed 100 through the real run loop under a virtual display (Xvfb),
#    driven by build/bench/period-timing: the run's length against its nominal one
#    (20.00 s for the entropy simulation, 50.01 s for the Boltzmann simulation's 5001
#    periods), the program's CPU from the first period's start to the last one's end and
#    the X server's CPU over the run, as shares of one core.
# 2. The export (--export) of each simulation: the best and the median of several runs,
#    and the same for --version, which is the process's start (loading and linking the
#    libraries) without the toolkit, to tell the export's own share.
# 3. An entropy export at 3840x2160 against one at 1024x768 (scripts/export-cost.py).
#
#   ./scripts/measure-cost.sh [entropy|boltzmann...]   BUILD_DIR=build, RUNS=3, EXPORTS=9
#
# It reports and does not judge: the figures go into the notes, not into tests.
set -eu
cd "$(dirname "$0")/.."
sims=${*:-entropy boltzmann}
runs=${RUNS:-3}
exports=${EXPORTS:-9}
build=${BUILD_DIR:-build}

. ./scripts/xvfb-display.sh
start_xvfb

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
echo "measure-cost.sh: $(nproc) cores, $(uname -r), $build"

for sim in $sims; do
    i=0
    while [ $i -lt "$runs" ]; do
        i=$((i + 1))
        x_before=$(ticks "$xvfb_pid")
        line=$("$build/bench/period-timing" "$sim" 100 2>/dev/null) || true
        x_after=$(ticks "$xvfb_pid")
        echo "$line" | awk -v xs=$((x_after - x_before)) -v hz="$hz" '{
            for (f = 1; f <= NF; ++f) {
                if ($f == "min") min = $(f + 1);
                if ($f == "total") total = $(f + 1);
                if ($f == "(nominal") { nominal = $(f + 1); off = $(f + 3); }
                if ($f == "%" && $(f + 1) == "of") periods = $(f - 1);
            }
            sub(",", "", min);
            printf "%s run: %.3f s (nominal %s s, %s %%), shortest period %s ms, program CPU over the periods %.2f %%, X server CPU %.2f %%\n",
                   $1, total, nominal, off, min, periods, 100 * xs / hz / total
        }'
    done
done

best_of() {  # best_of LABEL COMMAND...: the best and the median wall time of $exports runs
    label=$1
    shift
    i=0
    : >"$work/times"
    while [ $i -lt "$exports" ]; do
        i=$((i + 1))
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        echo $(((end - start) / 1000)) >>"$work/times"
    done
    sort -n "$work/times" | awk -v label="$label" '{ t[NR] = $1 } END {
        printf "%s: best %.1f ms, median %.1f ms of %d\n", label, t[1] / 1000, t[int((NR + 1) / 2)] / 1000, NR }'
}
best_of "process start (--version)" "$build/entropy-simulation" --version

# The export runs without a display.
for sim in entropy boltzmann; do
    i=0
    : >"$work/times"
    while [ $i -lt "$exports" ]; do
        i=$((i + 1))
        rm -rf "$work/export"
        start=$(date +%s%N)
        QT_QPA_PLATFORM=offscreen "$build/entropy-simulation" --simulation "$sim" --seed 1 --export "$work/export" \
            >/dev/null 2>&1
        end=$(date +%s%N)
        echo $(((end - start) / 1000)) >>"$work/times"
    done
    sort -n "$work/times" | awk -v sim="$sim" '{ t[NR] = $1 } END {
        printf "%s export: best %.1f ms, median %.1f ms of %d\n", sim, t[1] / 1000, t[int((NR + 1) / 2)] / 1000, NR }'
    ls -l "$work/export" | awk 'NR > 1 { printf "  %s %d bytes\n", $NF, $5 }'
done

python3 ./scripts/export-cost.py "$build/entropy-simulation" "$exports"
