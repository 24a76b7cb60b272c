#!/bin/sh
# Shows the dialogs under Xvfb with the openbox window manager, which draws its own title
# bars: the equilibrium notice and an input dialog must have a title bar with the close
# button only. Screenshots are kept in build/openbox-check/ for a person to look at.
#
#   ./scripts/openbox-check.sh [PROGRAM]   PROGRAM defaults to build/entropy-simulation
#
# Exits 1 if a check fails.
set -eu
cd "$(dirname "$0")/.."

. ./scripts/xvfb-display.sh
find_program "${1:-}"
./scripts/install-deps.sh --xvfb --openbox

out=build/openbox-check
rm -rf "$out"
mkdir -p "$out"
start_xvfb

openbox --sm-disable >"$work/openbox.log" 2>&1 &
busy_pids="$!"
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1))
    if [ $i -gt 100 ]; then echo "openbox-check.sh: openbox did not start" >&2; exit 1; fi
    sleep 0.1
done

failures=0
# wait_for TITLE: the id of the visible window called TITLE, waiting up to 60 s for it.
wait_for() {
    i=0
    while ! xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .; do
        i=$((i + 1))
        if [ $i -gt 600 ]; then return 1; fi
        sleep 0.1
    done
}
# check_buttons TITLE NAME: the window openbox lets the user close and move, never minimise,
# maximise or resize.
check_buttons() {
    if ! id=$(wait_for "$1"); then
        echo "FAIL  \"$1\" does not appear"
        failures=$((failures + 1))
        return
    fi
    sleep 0.5
    import -window root "$out/$2.png"
    actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
    if echo "$actions" | grep -q CLOSE && ! echo "$actions" | grep -Eq 'MINIMIZE|MAXIMIZE|RESIZE'; then
        echo "ok    \"$1\": openbox offers close and no minimise, maximise or resize"
    else
        echo "FAIL  \"$1\": openbox offers $actions"
        failures=$((failures + 1))
    fi
}

"$program" --simulation entropy --seed 1 --stop-at-equilibrium >"$work/program.log" 2>&1 &
app_pid=$!
wait_for "Entropy Simulation" >/dev/null
sleep 1
xdotool key alt+o m
check_buttons "Select delayed motion" motion
xdotool key Escape
xdotool key space
check_buttons "Equilibrium now" equilibrium
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true

# Options > Sizes...: 999 and OK show the dialog again with the range said in it; Escape
# then closes it, and nothing shows it again.
"$program" --simulation boltzmann --seed 1 >"$work/program.log" 2>&1 &
app_pid=$!
wait_for "Entropy Simulation" >/dev/null
sleep 1
xdotool key alt+o z
wait_for "Select sizes" >/dev/null
xdotool type 999
xdotool key Return
sleep 0.5
check_buttons "Select sizes" sizes-range
if id=$(wait_for "Select sizes"); then
    import -window "$id" "$out/sizes-dialog.png"
    convert "$out/sizes-dialog.png" -resize 300% "$work/sizes-ocr.png"
    text=$(tesseract "$work/sizes-ocr.png" - 2>/dev/null | tr '\n' ' ')
    check "the dialog again says the range: $text" 'echo "$text" | grep -q "not allowed: 20 to 400"'
fi
xdotool key Escape
sleep 1
check "Escape closes the Sizes dialog after an OK out of range" \
    '! xdotool search --onlyvisible --name "^Select sizes\$" >/dev/null 2>&1'
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""

# The same with the dialog's own keys, in the program's tests: the sizes are as before.
tests="$(dirname "$program")/tests/app_tests"
if [ -x "$tests" ]; then
    check "the dialog lets go with Escape and closing under openbox" \
        '"$tests" --gtest_filter="DialogKeys.*" >"$work/dialog-tests.log" 2>&1'
fi

[ "$failures" -eq 0 ] || exit 1
