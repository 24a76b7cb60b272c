#!/bin/sh
# The program's files under a German locale (LOCPATH holds de_DE.UTF-8), as a German
# user's desktop starts it: every CSV has as many fields as its header and numbers with
# a point, the spreadsheet form semicolons and commas; the pictures and the recording
# depend on the language only, not on the locale.
#   german_locale_test.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL  $*"
    failures=$((failures + 1))
}

# fields FILE SEPARATOR NUMBER: the lines whose field count differs from the header's,
# or that hold a field which is neither empty nor a number of the form NUMBER (an ERE).
bad_lines() {
    awk -F"$2" -v number="^$3\$" 'NR == 1 { n = NF; next }
        NF != n { print FILENAME ":" NR ": " NF " fields, header " n; next }
        { for (i = 1; i <= NF; i++) if ($i != "" && $i !~ number) { print FILENAME ":" NR ": field " i " is " $i; next } }' "$1"
}
point='-?[0-9]+([.][0-9]+)?(e[-+][0-9]+)?'
comma='-?[0-9]+(,[0-9]+)?(e[-+][0-9]+)?'

run() { # NAME LANG ARGS...: an export and a recording into $work/NAME
    name=$1 lang=$2
    shift 2
    LANG=$lang LC_ALL=$lang "$program" "$@" --until 2000 --export "$work/$name" --record "$work/$name.gif" \
        >"$work/$name.log" 2>&1 || fail "$name: status $? $(cat "$work/$name.log")"
}

sims="entropy:--seed:1 entropy:--seed:2:--runs:3 boltzmann:--seed:3 boltzmann:--seed:4:--runs:3"
# The exports of one simulation one after the other, the simulations side by side.
exports() {
    sim=$(echo "$1" | tr ':' ' ')
    key=$(echo "$1" | tr -d ':-')
    # shellcheck disable=SC2086
    run "$key-de" de_DE.UTF-8 --simulation $sim
    # shellcheck disable=SC2086
    run "$key-c-de" C --simulation $sim --language de
    # shellcheck disable=SC2086
    run "$key-de-en" de_DE.UTF-8 --simulation $sim --language en
    # shellcheck disable=SC2086
    run "$key-c" C --simulation $sim
    # shellcheck disable=SC2086
    LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "$program" --simulation $sim --until 2000 --decimal-comma \
        --export "$work/$key-sheet" >/dev/null 2>&1 || fail "$key: the spreadsheet form failed"
}
for s in $sims; do exports "$s" >"$work/exports-$s.log" & done
wait
cat "$work"/exports-*.log
for s in $sims; do
    key=$(echo "$s" | tr -d ':-')
    for f in "$work/$key-de/data.csv" "$work/$key-de/theory.csv"; do
        [ -s "$f" ] || fail "$f missing"
        bad=$(bad_lines "$f" , "$point" | head -n 3)
        [ -z "$bad" ] || fail "$bad"
    done
    for f in "$work/$key-sheet/data.csv" "$work/$key-sheet/theory.csv"; do
        [ -s "$f" ] || fail "$f missing"
        bad=$(bad_lines "$f" ";" "$comma" | head -n 3)
        [ -z "$bad" ] || fail "$bad"
    done
    for f in data.csv theory.csv graphics.png results.png system.png; do
        cmp -s "$work/$key-de/$f" "$work/$key-c-de/$f" || fail "$key: $f differs between the German locale and C with --language de"
        cmp -s "$work/$key-de-en/$f" "$work/$key-c/$f" || fail "$key: $f differs between the German locale with --language en and C"
    done
    cmp -s "$work/$key-de.gif" "$work/$key-c-de.gif" || fail "$key: the GIF differs between the German locale and C with --language de"
    cmp -s "$work/$key-de-en.gif" "$work/$key-c.gif" || fail "$key: the GIF differs between the German locale with --language en and C"
done
failures=$((failures + $(grep -c "^FAIL" "$work"/exports-*.log | awk -F: '{ n += $2 } END { print n + 0 }')))
[ "$failures" -eq 0 ] && echo "ok    the files are the same in every locale, with decimal points"
[ "$failures" -eq 0 ]
