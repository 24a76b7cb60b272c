#!/bin/sh
# A teacher's question under a virtual display (Xvfb, 1024x768): "what if both systems had
# 40 cells?" Chooses 40 and 40 cells with 20 quanta in the Sizes dialog (and the run length the sizes give), runs the entropy
# simulation to its end, switches to the split distribution and back, and checks that the
# curves come back whole.
#
#   ./scripts/xvfb-sizes.sh [PROGRAM]      PROGRAM defaults to build/entropy-simulation
#
# The screenshots are kept in build/xvfb-sizes/. Exits 1 if a check fails.
set -eu
cd "$(dirname "$0")/.."

. ./scripts/xvfb-display.sh
find_program "${1:-}"
./scripts/install-deps.sh --xvfb

out=build/xvfb-sizes
rm -rf "$out"
mkdir -p "$out"
start_xvfb

shot() {
    sleep 0.5
    import -window root "$out/$1.png"
}
menu() {
    xdotool windowfocus --sync "$frame"
    xdotool key "alt+$1"
    sleep 0.3
    xdotool key "$2"
    sleep 0.5
}
# number TEXT: waits for the next dialog titled "Select sizes", other than the one
# answered last, types TEXT and OK.
last=""
number() {
    i=0
    while :; do
        d=$(xdotool search --onlyvisible --name '^Select sizes$' 2>/dev/null | grep -vx "${last:-none}" | head -n 1) || true
        [ -n "$d" ] && break
        i=$((i + 1))
        [ $i -gt 100 ] && { check "the Sizes dialog asks for $1" false; return; }
        sleep 0.1
    done
    last=$d
    xdotool windowfocus --sync "$d"
    xdotool type --delay 50 "$1"
    xdotool key Return
    sleep 0.5
}

"$program" >"$work/program.log" 2>&1 &
app_pid=$!
frame=$(timeout 20 xdotool search --sync --onlyvisible --name '^Entropy Simulation$' | head -n 1) || true
[ -n "$frame" ] || { echo "xvfb-sizes.sh: the frame did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$frame"
sleep 1
menu s e
shot start

red='#ff0000'
lime='#00ff00'
cyan='#00bfbf'
menu o z
number 40
number 40
number 20
number ""  # the run's length: the one the sizes give
shot sized
# Row 600 crosses the System window's bars: system 1's now covers 41 of the 82 cell widths.
r=$(count "$out/sized.png" "1024x1+0+600" "$red")
g=$(count "$out/sized.png" "1024x1+0+600" "$lime")
check "both systems' bars are as wide as each other ($r and $g pixels)" '[ $((r - g)) -le 24 ] && [ $((g - r)) -le 24 ]'

menu s s
i=0
# 2000 periods of 10 ms: the run ends when Start/Resume is grayed; the panel stops moving.
while [ $i -lt 90 ]; do
    sleep 1
    i=$((i + 1))
    shot run
    if [ -f "$out/prev.png" ] && compare -metric AE "$out/run.png" "$out/prev.png" null: >/dev/null 2>&1; then break; fi
    mv "$out/run.png" "$out/prev.png"
done
shot end
menu v s
shot split
menu v t
shot back

# The Graphics window's client area, inside its frame at the screen's top-left corner.
graphics="730x380+6+46"
c=$(count "$out/split.png" "$graphics" "$cyan")
check "the split view shows the periods at each split as bars ($c cyan pixels)" '[ "$c" -gt 500 ]'
d=$(compare -metric AE "$out/end.png[$graphics]" "$out/back.png[$graphics]" null: 2>&1 || true)
check "Time curves brings the curves back whole ($d pixels differ)" '[ "${d%%.*}" -eq 0 ]'

menu f e
wait "$app_pid" || true
app_pid=""
[ "$failures" -eq 0 ]
