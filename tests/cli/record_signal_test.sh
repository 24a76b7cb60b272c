#!/bin/sh
# A recording ended from outside: SIGTERM, SIGINT or SIGHUP during a long export with
# --record ends the process by that signal, with the recording so far complete in place
# (every frame decodes to the last), no hidden temporary file, and no export files.
#   record_signal_test.sh PROGRAM
set -u
program=$1
if ! command -v ffprobe >/dev/null || ! command -v ffmpeg >/dev/null; then
    echo "record_signal_test.sh: needs ffmpeg (scripts/install-deps.sh --xvfb)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {
    if eval "$2"; then echo "ok    $1"; else echo "FAIL  $1"; failures=$((failures + 1)); fi
}

for case in TERM:15:gif INT:2:mp4 HUP:1:gif TERM:15:mp4; do
    signal=${case%%:*} number=${case#*:} format=${case##*:}
    number=${number%%:*}
    dir="$work/$signal-$format"
    mkdir "$dir"
    # A long run: 400 cells, some seconds of pictures.
    QT_QPA_PLATFORM=offscreen "$program" --simulation entropy --seed 1 --cells 200,200 --quanta 200 \
        --export "$dir/export" --record "$dir/run.$format" >"$dir/out" 2>"$dir/err" &
    pid=$!
    sleep 3
    kill -"$signal" $pid
    status=0
    wait $pid || status=$?
    expected=$((128 + number))
    check "SIG$signal ends the $format recording's process by the signal (status $status)" \
        "[ $status -eq $expected ]"
    check "SIG$signal: the process says where the recording is" \
        "grep -q 'the recording was saved as $dir/run.$format' '$dir/err'"
    frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
        -of csv=p=0 "$dir/run.$format" 2>/dev/null || echo 0)
    errors=$(ffmpeg -v error -i "$dir/run.$format" -fps_mode passthrough -enc_time_base -1 -f null - 2>&1 | head -3)
    check "SIG$signal: the $format decodes to its last frame ($frames frames${errors:+; $errors})" \
        "[ \"\${frames:-0}\" -gt 1 ] && [ -z \"\$errors\" ]"
    left=$(ls -A "$dir" "$dir/export" | grep -v -e '^out$' -e '^err$' -e '^export$' -e ':$' -e '^$' | tr '\n' ' ')
    check "SIG$signal: the recording alone, no export files, no hidden file ($left)" "[ '$left' = 'run.$format ' ]"
done

if [ $failures -gt 0 ]; then
    echo "record_signal_test.sh: $failures check(s) failed"
    exit 1
fi
echo "record_signal_test.sh: all checks passed"
