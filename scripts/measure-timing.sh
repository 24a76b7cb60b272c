#!/bin/sh
# Measures the program's timing outside the tests, under a virtual display (Xvfb):
#
# 1. The lengths of the periods of a whole entropy run (2000 periods) through the real
#    run loop with the real clock, at each speed given (100 and 3 unless given), once on
#    the machine as it is and once with every core kept busy by another process. The
#    driver, build/bench/period-timing, posts the menu choices into the loop as events,
#    so that the waits block as they do for a user.
# 2. The CPU time the program itself uses while it sits idle for 10 s, in the selection
#    phase and after Stop, driven from the keyboard as by a user.
#
#   ./scripts/measure-timing.sh [SPEED...]      BUILD_DIR=build unless set
#
# Speed 3 takes 11 minutes a run. Fails if a period was shorter than 1000 / speed ms or
# the idle CPU reached 1 %. The period lengths are kept in BUILD_DIR/timing/.
set -eu
cd "$(dirname "$0")/.."
speeds=${*:-100 3}

./scripts/install-deps.sh --xvfb
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target entropy-simulation period-timing -j"$(nproc)" >/dev/null
out=$build/timing
mkdir -p "$out"

. ./scripts/xvfb-display.sh

start_xvfb

failed=0
cores=$(nproc)
echo "measure-timing.sh: $cores cores, $(uname -r)"

# --- Period lengths ---------------------------------------------------------------

for load in idle busy; do
    if [ $load = busy ]; then
        for _ in $(seq "$cores"); do
            sh -c 'while :; do :; done' &
            busy_pids="$busy_pids $!"
        done
        echo "every core busy: $cores spinning shells"
    else
        echo "load average before the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
    fi
    for speed in $speeds; do
        printf '%s, ' "$load"
        "$build/bench/period-timing" entropy "$speed" "$out/periods-$load-$speed.txt" 2>/dev/null || failed=1
    done
    for p in $busy_pids; do kill "$p" 2>/dev/null || true; done
    busy_pids=""
done

# --- Idle CPU -----------------------------------------------------------------------

ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
idle_cpu() {  # idle_cpu PHASE: the program's CPU share over 10 s, in per cent
    before=$(ticks)
    sleep 10
    after=$(ticks)
    percent=$(awk -v d=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * d / hz / 10 }')
    echo "idle CPU in $1: $((after - before)) ticks of 1/$hz s in 10 s = $percent %"
    awk -v p="$percent" 'BEGIN { exit !(p < 1) }' || failed=1
}
menu() {
    xdotool key "alt+$1"
    sleep 0.3
    xdotool key "$2"
    sleep 0.5
}

"$build/entropy-simulation" >"$work/program.log" 2>&1 &
app_pid=$!
frame=$(timeout 20 xdotool search --sync --onlyvisible --name '^Entropy Simulation$' | head -n 1) || true
if [ -z "$frame" ]; then
    echo "measure-timing.sh: the program's frame did not appear" >&2
    exit 1
fi
xdotool windowfocus --sync "$frame"
sleep 2
idle_cpu "the selection phase"
menu s e
menu s s
sleep 2
menu s p
sleep 2
idle_cpu "stopped"
menu f e
wait "$app_pid" || failed=1
app_pid=""

exit $failed
