#!/bin/sh
# Fuzzes with libFuzzer: the numeric input field (the real input dialog on Qt's offscreen
# platform, random keystrokes, deletions, pastes and OK; and the checks of its text), the
# command line, the CSV files' numbers and spreadsheet form, the file writer against a
# model of its folder, and the GIF encoder read back by giflib. The number fields are
# fuzzed with dictionaries of their range ends (fuzz/*.dict) and value profiles, which
# steer the fuzzer to the comparisons' boundaries. Builds the fuzz targets with clang,
# ASan and UBSan in build-fuzz/ first.
#
#   ./scripts/fuzz-long.sh [SECONDS]     SECONDS per target, 1800 unless given
#
# The corpus stays in build-fuzz/corpus/ between runs; a failing input is written to
# build-fuzz/artifacts/ and the script fails.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-1800}

./scripts/install-deps.sh --fuzz
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DENTROPY_FUZZ=ON -DENTROPY_BUILD_TESTS=OFF -DENTROPY_BUILD_BENCHMARKS=OFF >/dev/null
targets="integer_entry_fuzzer input_dialog_fuzzer options_fuzzer csv_fuzzer file_writer_fuzzer gif_encoder_fuzzer"
# shellcheck disable=SC2086
cmake --build build-fuzz --target $targets -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
mkdir -p build-fuzz/artifacts

fuzz() {
    target=$1
    shift
    mkdir -p "build-fuzz/corpus/$target"
    echo "fuzz-long.sh: $target for $seconds s"
    # Qt's font caches and ASan's quarantine take the dialog fuzzer past 800 MB in 5 min.
    "build-fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=4096 \
        -artifact_prefix="build-fuzz/artifacts/$target-" "$@" "build-fuzz/corpus/$target" \
        >"build-fuzz/$target.log" 2>&1 || {
        tail -n 60 "build-fuzz/$target.log" >&2
        echo "fuzz-long.sh: $target failed; the input is in build-fuzz/artifacts/" >&2
        exit 1
    }
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "build-fuzz/$target.log" || true
}

# A sequence of up to 128 actions; short texts for the checks.
fuzz input_dialog_fuzzer -max_len=128 -use_value_profile=1
fuzz integer_entry_fuzzer -max_len=16 -use_value_profile=1 -dict=fuzz/integer_entry.dict
fuzz options_fuzzer -max_len=256 -use_value_profile=1 -dict=fuzz/options.dict
fuzz csv_fuzzer -max_len=512 -use_value_profile=1
fuzz file_writer_fuzzer -max_len=512
fuzz gif_encoder_fuzzer -max_len=4096
