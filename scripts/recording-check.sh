#!/bin/sh
# A recording ended from outside, as a user's session ends it: the program under Xvfb
# records from File > Record... (the frame's title then says "Recording"), runs for 4 s
# and is sent SIGTERM (a GIF, then an MP4), SIGHUP (a logout), or loses its display (Xvfb
# ends). Each time the file must be complete: ffprobe and ffmpeg read it to its last frame,
# and no hidden temporary file is left beside it.
#
#   ./scripts/recording-check.sh [PROGRAM]      PROGRAM defaults to build/entropy-simulation
set -eu
cd "$(dirname "$0")/.."

. ./scripts/xvfb-display.sh
find_program "${1:-}"
./scripts/install-deps.sh --xvfb

fatal() {
    echo "recording-check.sh: $*" >&2
    if [ -f "$work/program.log" ]; then cat "$work/program.log" >&2; fi
    exit 1
}

frame=""
# record FILE: a fresh program with the entropy simulation, File > Record... into FILE,
# then Start.
record() {
    "$program" --simulation entropy --seed 1 >"$work/program.log" 2>&1 &
    app_pid=$!
    frame=$(timeout 20 xdotool search --sync --onlyvisible --name '^Entropy Simulation$' | head -n 1) || true
    [ -n "$frame" ] || fatal "the program's frame did not appear"
    xdotool windowfocus --sync "$frame"
    sleep 1
    xdotool key alt+f
    sleep 0.3
    xdotool key r
    d=$(timeout 10 xdotool search --sync --onlyvisible --name '^Record$' | head -n 1) || true
    [ -n "$d" ] || fatal "the dialog Record did not appear"
    xdotool windowfocus --sync "$d"
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key Return
    sleep 1
    title=$(xdotool getwindowname "$frame")
    check "the frame's title says so while recording ($title)" \
        "[ \"\$title\" = 'Entropy Simulation – Recording' ]"
    xdotool windowfocus --sync "$frame"
    xdotool key alt+s
    sleep 0.3
    xdotool key s
}

# ended_whole FILE HOW: the program has ended, and FILE plays to its last frame.
ended_whole() {
    i=0
    while kill -0 "$app_pid" 2>/dev/null; do
        i=$((i + 1))
        [ $i -gt 100 ] && fatal "the program did not end after $2"
        sleep 0.1
    done
    wait "$app_pid" || true
    app_pid=""
    frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
        -of csv=p=0 "$1" 2>/dev/null || echo 0)
    errors=$(ffmpeg -v error -i "$1" -fps_mode passthrough -enc_time_base -1 -f null - 2>&1 | head -3)
    check "$2 leaves $(basename "$1") whole: $frames frames${errors:+; $errors}" \
        "[ \"\${frames:-0}\" -gt 50 ] && [ -z \"\$errors\" ]"
    left=$(ls -A "$(dirname "$1")" | grep -c '\.tmp-' || true)
    check "$2 leaves no hidden temporary file ($left)" "[ $left -eq 0 ]"
}

start_xvfb
for case in TERM:gif TERM:mp4 HUP:mp4; do
    signal=${case%%:*} format=${case##*:}
    mkdir "$work/$signal-$format"
    file="$work/$signal-$format/run.$format"
    record "$file"
    sleep 4
    kill -"$signal" "$app_pid"
    ended_whole "$file" "SIG$signal after 4 s"
done

# The display lost: Xvfb ends under the program.
mkdir "$work/lost"
record "$work/lost/run.gif"
sleep 4
kill "$xvfb_pid"
xvfb_pid=""
ended_whole "$work/lost/run.gif" "the display lost after 4 s"

if [ "$failures" -gt 0 ]; then
    echo "recording-check.sh: $failures check(s) failed" >&2
    exit 1
fi
echo "recording-check.sh: all checks passed"
