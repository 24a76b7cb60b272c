#!/bin/sh
# The program on Wayland (Qt's wayland platform, Debian's qt6-wayland) under weston:
# with the headless backend the program starts and runs a simulation, and the Screen
# commands are grayed; with the X11 backend inside Xvfb, which gives the compositor a
# seat and so a clipboard and a keyboard, Copy > Window puts the frame's picture on the
# clipboard, and in the program Options > Sizes... 999 and OK show the dialog again with
# the range, and Escape then closes it. The DialogKeys tests, under both, check the same
# on the dialog's own keys with the sizes as before, and that the dialogs draw their own
# title bars there (Qt's would offer minimise).
# Usage: scripts/wayland-check.sh [BUILD_DIR]
set -eu
build=${1:-build}
tests="$build/tests/app_tests"
program="$build/entropy-simulation"
work=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wl-check

wait_for_socket() {
    i=0
    until [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; do
        i=$((i + 1))
        [ $i -gt 100 ] && { echo "wayland-check: weston did not start" >&2; cat "$work/weston.log" >&2; exit 1; }
        sleep 0.1
    done
}

weston --backend=headless-backend.so --socket=$WAYLAND_DISPLAY --width=1024 --height=768 >"$work/weston.log" 2>&1 &
pids="$!"
wait_for_socket
"$tests" --gtest_filter='FrameCopy.ASimulationRunsAndItsWindowsShowIt:FrameCopy.ScreenIsGrayed*:DialogKeys.*'
# The program itself: it starts with a simulation and keeps running.
"$program" --simulation boltzmann --speed 100 >"$work/program.log" 2>&1 &
app=$!
pids="$pids $app"
sleep 3
kill -0 "$app" 2>/dev/null || { echo "wayland-check: the program ended on Wayland:" >&2; cat "$work/program.log" >&2; exit 1; }
for p in $pids; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
pids=""
rm -f "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY.lock"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids="$!"
i=0
until [ -s "$work/display" ]; do i=$((i + 1)); [ $i -gt 100 ] && exit 1; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
# A plain white desktop without the panel, which tesseract reads past.
printf '[shell]\nbackground-color=0xffffffff\npanel-position=none\n' >"$work/weston.ini"
weston --config="$work/weston.ini" --backend=x11-backend.so --socket=$WAYLAND_DISPLAY --width=1100 \
    --height=800 >"$work/weston.log" 2>&1 &
pids="$pids $!"
wait_for_socket
"$tests" --gtest_filter='FrameCopy.*:DialogKeys.*'

# The program driven from the keyboard through weston's window on the X display. The
# screen is read with tesseract, magnified.
read_screen() {
    import -display "$DISPLAY" -window root "$work/screen.png"
    convert "$work/screen.png" -resize 200% "$work/screen-ocr.png"
    OMP_THREAD_LIMIT=1 tesseract "$work/screen-ocr.png" - 2>/dev/null | tr '\n' ' '
}
wait_for_text() {
    i=0
    until read_screen | grep -q "$1"; do
        i=$((i + 1))
        [ $i -gt 20 ] && { echo "wayland-check: \"$1\" not on the screen: $(read_screen)" >&2; exit 1; }
        sleep 0.5
    done
}
"$program" --simulation boltzmann --seed 1 >"$work/program.log" 2>&1 &
pids="$pids $!"
wait_for_text "Energy"
weston_window=$(xdotool search --name "^Weston Compositor" | head -n 1)
xdotool mousemove --window "$weston_window" 500 300 click 1
sleep 0.5
xdotool key alt+o
sleep 0.5
xdotool key z
wait_for_text "Number of particles"
xdotool type 999
xdotool key Return
wait_for_text "not allowed: 20 to 400"
xdotool key Escape
sleep 1
read_screen | grep -q "Number of particles" && { echo "wayland-check: Escape left the Sizes dialog open" >&2; exit 1; }
echo "wayland-check: the program runs on Wayland; Copy > Window reaches the clipboard; the Sizes dialog says the range and lets go"
