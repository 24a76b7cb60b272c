#!/bin/sh
# Shows the dialogs under Xvfb with the openbox window manager, which draws its own title
# bars: the equilibrium notice and an input dialog must have a title bar with the close
# button only. Then the frame's layout: resized, full screen, Arrange windows.
# Screenshots are kept in build/openbox-check/ for a person to look at.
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

# The frame's layout with the real window manager: resized to 1000x600 the three windows
# lie whole inside it; F11 puts it on the whole screen with the windows laid out to fill
# it; back at its start size, and after Arrange windows puts back a window moved by hand,
# the frame shows exactly what it showed at the start.
"$program" --simulation entropy --seed 1 >"$work/program.log" 2>&1 &
app_pid=$!
frame=$(wait_for "Entropy Simulation")
sleep 1
import -window "$frame" "$out/layout-start.png"
start_size=$(xwininfo -id "$frame" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
# same PICTURE: the frame shows what it showed at the start, pixel for pixel.
same() { [ "$(compare -metric AE "$out/layout-start.png" "$1" null: 2>&1)" = 0 ]; }
# whole PICTURE MOST_GAP: no window cut by the client area's edges, and at most MOST_GAP
# rows of the area left below them.
whole() {
    set -- $(python3 scripts/child-windows.py "$1") "$2"
    [ "$2" -eq 0 ] && [ "$3" -eq 0 ] && [ "$5" -le "$6" ]
}
xdotool windowsize "$frame" 1000 600
sleep 1
import -window "$frame" "$out/layout-1000x600.png"
check "the frame is 1000x600 and all three windows are whole inside it" \
    '[ "$(xwininfo -id "$frame" | awk "/Width:/ {w = \$2} /Height:/ {h = \$2} END {print w, h}")" = "1000 600" ] &&
     whole "$out/layout-1000x600.png" 40'
ocr=$(tesseract "$out/layout-1000x600.png" - 2>/dev/null | tr '\n' ' ')
reads_all() {
    for t in Graphics Results System "Time .steps." "200.000" "Temp\. system 2" "System 2"; do
        echo "$ocr" | grep -q "$t" || return 1
    done
}
check "at 1000x600 the windows' texts are there to read: $ocr" reads_all
xdotool windowsize "$frame" ${start_size% *} ${start_size#* }
sleep 1
import -window "$frame" "$out/layout-back.png"
check "back at its start size the frame shows its start layout, pixel for pixel" 'same "$out/layout-back.png"'

# The Results window dragged by its caption, then View > Arrange windows.
xdotool mousemove 860 52 mousedown 1 mousemove 700 200 mousemove 600 250 mouseup 1
sleep 0.5
import -window "$frame" "$out/layout-moved.png"
check "the Results window can be dragged away" '! same "$out/layout-moved.png"'
xdotool key alt+v a
sleep 0.5
import -window "$frame" "$out/layout-arranged.png"
check "Arrange windows restores the start layout" 'same "$out/layout-arranged.png"'

# The Graphics window minimised by its caption's button: its caption stays at its place,
# over neither the Results nor the System window; shown again, it is where it was.
xdotool mousemove 731 51 click 1
sleep 0.5
import -window "$frame" "$out/layout-minimised.png"
# uncovered PICTURE: the Results and System windows, but for the borders the Graphics
# window lay on, as at the start.
uncovered() {
    for part in 240x400+750+24 992x200+0+440; do
        [ "$(compare -metric AE "$out/layout-start.png[$part]" "$1[$part]" null: 2>&1)" = 0 ] || return 1
    done
}
check "a minimised window's caption covers no other window" 'uncovered "$out/layout-minimised.png"'
xdotool mousemove 181 51 click 1
sleep 0.5
import -window "$frame" "$out/layout-shown-again.png"
check "shown again, the Graphics window is back in its place" 'same "$out/layout-shown-again.png"'

xdotool key F11
sleep 1.5
import -window "$frame" "$out/layout-full-screen.png"
check "F11 puts the frame on the whole screen" \
    'xprop -id "$frame" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN &&
     [ "$(xwininfo -id "$frame" | awk "/Width:/ {w = \$2} /Height:/ {h = \$2} END {print w, h}")" = "1024 768" ]'
check "in full screen the windows are whole and fill the screen" 'whole "$out/layout-full-screen.png" 8'
xdotool key F11
sleep 1.5
import -window "$frame" "$out/layout-after-full-screen.png"
check "F11 again brings the frame back with its start layout" 'same "$out/layout-after-full-screen.png"'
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
