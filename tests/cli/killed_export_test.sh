#!/bin/sh
# An export killed at each of its renames in turn, before and after the rename: the
# folder holds the whole earlier export or the whole new one, never a mix; and the next
# export leaves nothing hidden in or beside it.
#   killed_export_test.sh PROGRAM SHIM
set -u
program=$1 shim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL  $*"
    failures=$((failures + 1))
}
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"

export_seed() { # SEED DIR [ENV...]
    seed=$1 dir=$2
    shift 2
    env "$@" "$program" --simulation entropy --seed "$seed" --until 400 --export "$dir" 2>"$work/err"
}
export_seed 1 "$work/old" || fail "the earlier export failed: $(cat "$work/err")"
export_seed 2 "$work/new" || fail "the new export failed: $(cat "$work/err")"
cmp -s "$work/old/data.csv" "$work/new/data.csv" && fail "the two runs give the same data"

for when in before after; do
    n=1
    while [ $n -le 50 ]; do
        rm -rf "$work/t"
        mkdir "$work/t"
        cp -a "$work/old" "$work/t/out"
        export_seed 2 "$work/t/out" LD_PRELOAD="$shim" ENTROPY_KILL_AT_RENAME=$n ENTROPY_KILL_WHEN=$when
        status=$?
        if diff -r -q "$work/old" "$work/t/out" >/dev/null; then
            got=old
        elif diff -r -q "$work/new" "$work/t/out" >/dev/null; then
            got=new
        else
            fail "killed $when rename $n: a mix of the two exports: $(diff -r -q "$work/old" "$work/t/out" | head -n 3)"
            got=mix
        fi
        if [ $status -ne 0 ] && [ $status -ne 137 ]; then fail "rename $n $when: status $status $(cat "$work/err")"; fi
        # The next export, unkilled, tidies up: nothing hidden in the folder or beside it.
        export_seed 3 "$work/t/out" || fail "the export after the kill failed: $(cat "$work/err")"
        hidden=$(ls -A "$work/t" "$work/t/out" | grep '^\.' || true)
        [ -z "$hidden" ] || fail "killed $when rename $n: hidden files left: $hidden"
        [ "$(ls "$work/t/out" | wc -l)" -eq 5 ] || fail "killed $when rename $n: $(ls "$work/t/out")"
        [ $status -eq 0 ] && break
        [ $got = mix ] || echo "ok    killed $when rename $n: the $got export whole"
        n=$((n + 1))
    done
    [ $n -gt 1 ] || fail "the export was never killed $when a rename"
    [ $status -eq 0 ] || fail "the export still renames after 50 renames"
done
[ "$failures" -eq 0 ]
