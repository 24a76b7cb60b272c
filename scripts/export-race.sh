#!/bin/sh
# Two exports of different runs into one folder at the same moment, PAIRS times: each
# time the folder must hold one of the two exports whole, and each program must end with
# status 0 or refuse with a message. Prints how each pair ended.
#
#   ./scripts/export-race.sh [PAIRS] [PROGRAM]     200 pairs and build/entropy-simulation unless given
set -u
cd "$(dirname "$0")/.."
pairs=${1:-200}
program=${2:-build/entropy-simulation}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$program" --simulation entropy --seed "$1" --until 400 --export "$2" 2>"$3"; }
run 1 "$work/one" /dev/null && run 2 "$work/two" /dev/null || { echo "export-race.sh: the exports fail" >&2; exit 1; }

whole=0 refused=0 mixed=0 failed=0
i=0
while [ $i -lt "$pairs" ]; do
    i=$((i + 1))
    rm -rf "$work/out"
    [ $((i % 2)) -eq 0 ] && cp -a "$work/one" "$work/out"  # every other pair over an earlier export
    run 1 "$work/out" "$work/err1" &
    a=$!
    run 2 "$work/out" "$work/err2" &
    b=$!
    wait $a
    sa=$?
    wait $b
    sb=$?
    if diff -r -q "$work/one" "$work/out" >/dev/null || diff -r -q "$work/two" "$work/out" >/dev/null; then
        whole=$((whole + 1))
    else
        mixed=$((mixed + 1))
        echo "pair $i: the folder holds neither export whole: $(ls -A "$work/out" | tr '\n' ' ')"
    fi
    for s in "$sa:$work/err1" "$sb:$work/err2"; do
        status=${s%%:*} err=${s#*:}
        if [ "$status" -eq 1 ] && grep -q 'another export is writing' "$err"; then
            refused=$((refused + 1))
        elif [ "$status" -ne 0 ]; then
            failed=$((failed + 1))
            echo "pair $i: status $status: $(cat "$err")"
        fi
    done
    hidden=$(ls -A "$work" | grep '^\.' || true)
    [ -z "$hidden" ] || { echo "pair $i: left beside the folder: $hidden"; mixed=$((mixed + 1)); }
done
echo "export-race.sh: $pairs pairs: $whole folders with one export whole, $mixed not; $refused exports refused, $failed failed otherwise"
[ $mixed -eq 0 ] && [ $failed -eq 0 ]
