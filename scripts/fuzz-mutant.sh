#!/bin/sh
# Shows that the input dialog's fuzzer catches a broken field: builds the fuzzer against
# a copy of the sources whose field refuses every edit silently (no beep, the text never
# changes) and runs it for up to SECONDS; the fuzzer must fail, and the time it took is
# printed.
#
#   ./scripts/fuzz-mutant.sh [SECONDS]     SECONDS 60 unless given
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
./scripts/install-deps.sh --fuzz

work=build-mutant
rm -rf "$work"
mkdir -p "$work/src"
git ls-files -z | xargs -0 cp --parents -t "$work/src"
field=$work/src/platform/qt/qt_integer_field.cpp
# Every change is undone, and nobody is told.
sed -i -e 's/if (integer_entry::isAcceptableIntermediate(text.toStdString())) {/if (false) {/' \
    -e 's/if (refused_) refused_();/(void)refused_;/' "$field"
if ! grep -q 'if (false) {' "$field" || ! grep -q '(void)refused_;' "$field"; then
    echo "fuzz-mutant.sh: the field's code has changed; update the mutation" >&2
    exit 1
fi

cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DENTROPY_FUZZ=ON -DENTROPY_BUILD_TESTS=OFF -DENTROPY_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$work/build" --target input_dialog_fuzzer -j"$(nproc)" >/dev/null

mkdir -p "$work/corpus"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
start=$(date +%s)
if "$work/build/fuzz/input_dialog_fuzzer" -max_total_time="$seconds" -max_len=128 \
    -artifact_prefix="$work/" "$work/corpus" >"$work/fuzz.log" 2>&1; then
    echo "fuzz-mutant.sh: the fuzzer ran $seconds s and did not notice a field that refuses every edit" >&2
    exit 1
fi
took=$(($(date +%s) - start))
grep -m1 'fuzz check failed' "$work/fuzz.log" || true
echo "fuzz-mutant.sh: the fuzzer caught the field that refuses every edit silently in $took s"
