#!/bin/sh
# The program as a process: what it says and the exit status it ends with, for a missing
# display, for export folders and for the MP4 module, as a user at a terminal sees them.
#   process_exit_test.sh PROGRAM MP4_MODULE MODULE_FOLDER_FROM_PROGRAM
set -u
program=$1 module=$2 module_folder=$3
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
expect "a platform the toolkit lacks is a bad option: status 2" 2 \
    "entropy-simulation: -platform: unknown platform 'nosuch' (the platforms: *offscreen*)
Try 'entropy-simulation --help'." -- \
    env -u QT_QPA_PLATFORM "$program" -platform nosuch
expect "without DISPLAY, -display names the display: its failure is the display's" 1 \
    "entropy-simulation: cannot open a window: no display; set DISPLAY, or use --export (*:9999*)" -- \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -display :9999
expect "an option of the other simulation: status 2, named" 2 \
    "entropy-simulation: --particles: an option of the Boltzmann simulation, not of --simulation entropy
Try 'entropy-simulation --help'." -- \
    "$program" --simulation entropy --particles 100 --export "$work/never"
[ ! -e "$work/never" ] || { echo "FAIL  the refused export made its folder"; failures=$((failures + 1)); }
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

# The MP4 module is found from the program's own folder: beside it, or in the installed
# package's private library folder; without it only MP4 fails.
mkdir -p "$work/alone" "$work/installed/bin"
cp "$program" "$work/alone/"
expect "no MP4 module: a message and status 1 before the run" 1 \
    "entropy-simulation: --record: MP4 video cannot be made: its encoder module $work/*/entropy-simulation-mp4.so is not installed" -- \
    "$work/alone/entropy-simulation" --simulation entropy --until 40 --export "$work/alone/mp4" --record "$work/alone/run.mp4"
[ ! -e "$work/alone/mp4" ] && [ ! -e "$work/alone/run.mp4" ] ||
    { echo "FAIL  files were written: $(ls "$work/alone")"; failures=$((failures + 1)); }
expect "no MP4 module: a GIF still records" 0 "" -- \
    "$work/alone/entropy-simulation" --simulation entropy --until 40 --export "$work/alone/gif" --record "$work/alone/run.gif"
cp "$program" "$work/installed/bin/"
mkdir -p "$work/installed/bin/$module_folder"
cp "$module" "$work/installed/bin/$module_folder/"
expect "the MP4 module in the private library folder: an MP4 records" 0 "" -- \
    "$work/installed/bin/entropy-simulation" --simulation entropy --until 40 --export "$work/installed/mp4" \
    --record "$work/installed/run.mp4"
[ "$(head -c 8 "$work/installed/run.mp4" 2>/dev/null | tail -c 4)" = ftyp ] ||
    { echo "FAIL  no MP4 file was written"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ]
