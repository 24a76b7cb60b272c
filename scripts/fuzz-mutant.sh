#!/bin/sh
# Shows that the fuzzers catch broken fields: builds them against copies of the sources
# with a field broken on purpose and runs each for up to SECONDS; each fuzzer must fail,
# and the time it took is printed:
# - the input dialog whose field refuses every edit silently (no beep, the text never
#   changes), for the dialog's fuzzer;
# - a field that takes 32768, one above its range, for the field's checks' fuzzer with
#   its dictionary and value profiles.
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
# The field that takes one value above its range, in a copy of its own.
mkdir -p "$work/range"
git ls-files -z | xargs -0 cp --parents -t "$work/range"
entry=$work/range/platform/integer_entry.cpp
sed -i -e 's/if (value < minValue || value > maxValue) return std::nullopt;/if (value < minValue || value > maxValue + 1) return std::nullopt;/' "$entry"
if ! grep -q 'maxValue + 1' "$entry"; then
    echo "fuzz-mutant.sh: the field's checks have changed; update the mutation" >&2
    exit 1
fi
cmake -S "$work/range" -B "$work/range-build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DENTROPY_FUZZ=ON -DENTROPY_BUILD_TESTS=OFF -DENTROPY_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$work/range-build" --target integer_entry_fuzzer -j"$(nproc)" >/dev/null
mkdir -p "$work/range-corpus"
start=$(date +%s)
if "$work/range-build/fuzz/integer_entry_fuzzer" -max_total_time="$seconds" -max_len=16 -use_value_profile=1 \
    -dict=fuzz/integer_entry.dict -artifact_prefix="$work/range-" "$work/range-corpus" >"$work/range.log" 2>&1; then
    echo "fuzz-mutant.sh: the fuzzer ran $seconds s and did not notice a field that takes 32768" >&2
    exit 1
fi
took=$(($(date +%s) - start))
grep -m1 'fuzz check failed\|disagrees' "$work/range.log" || true
echo "fuzz-mutant.sh: the fuzzer caught the field that takes 32768 in $took s"

start=$(date +%s)
if "$work/build/fuzz/input_dialog_fuzzer" -max_total_time="$seconds" -max_len=128 \
    -artifact_prefix="$work/" "$work/corpus" >"$work/fuzz.log" 2>&1; then
    echo "fuzz-mutant.sh: the fuzzer ran $seconds s and did not notice a field that refuses every edit" >&2
    exit 1
fi
took=$(($(date +%s) - start))
grep -m1 'fuzz check failed' "$work/fuzz.log" || true
echo "fuzz-mutant.sh: the fuzzer caught the field that refuses every edit silently in $took s"
