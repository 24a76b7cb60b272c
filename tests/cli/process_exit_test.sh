#!/bin/sh
# The program as a process: what it says and the exit status it ends with, for a missing
# display and for export folders, as a user at a terminal sees them.
#   process_exit_test.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect DESCRIPTION STATUS MESSAGE -- COMMAND...: the command's status and its standard
# error (MESSAGE, a glob; "" for none).
expect() {
    description=$1 status=$2 message=$3
    shift 4
    "$@" >"$work/out" 2>"$work/err"
    got=$?
    err=$(grep -v '^QStandardPaths:' "$work/err")
    # shellcheck disable=SC2254
    case $err in
        $message) matched=yes ;;
        *) matched=no ;;
    esac
    if [ "$got" -eq "$status" ] && [ $matched = yes ]; then
        echo "ok    $description"
    else
        echo "FAIL  $description: status $got, expected $status; said: $err"
        failures=$((failures + 1))
    fi
}

expect "no display: a message and status 1" 1 \
    "entropy-simulation: cannot open a window: no display; set DISPLAY, or use --export" -- \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
expect "a display that does not answer: the same message with the reason, status 1" 1 \
    "entropy-simulation: cannot open a window: no display; set DISPLAY, or use --export (*:9999*)" -- \
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9999 "$program"
expect "an option where the folder goes is a bad option: status 2" 2 \
    "entropy-simulation: --export: expected a folder, got '--demon'*" -- \
    "$program" --simulation entropy --export --demon
[ ! -e ./--demon ] || { echo "FAIL  a folder named --demon was made"; failures=$((failures + 1)); }
expect "a folder that takes no files: status 1 before the run" 1 \
    "entropy-simulation: --export: cannot write into the folder '/proc': the folder takes no new files" -- \
    "$program" --simulation entropy --export /proc
mkdir "$work/taken" && mkdir "$work/taken/data.csv"
expect "a folder where a file goes: status 1 after the run, the folder as it was" 1 \
    "entropy-simulation: cannot write $work/taken/data.csv: Is a directory; the export changed nothing in $work/taken" -- \
    "$program" --simulation boltzmann --export "$work/taken"
[ "$(ls -A "$work/taken")" = data.csv ] || { echo "FAIL  the folder changed: $(ls -A "$work/taken")"; failures=$((failures + 1)); }
dir=$(printf '%s/caf\351' "$work")
expect "a folder name that is not UTF-8: status 0" 0 "" -- "$program" --simulation boltzmann --export "$dir"
[ "$(ls "$dir" | tr '\n' ' ')" = "data.csv graphics.png results.png system.png theory.csv " ] ||
    { echo "FAIL  the export is not in the folder: $(ls "$work")"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ]
