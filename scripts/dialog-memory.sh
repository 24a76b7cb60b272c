#!/bin/sh
# The heap kept by modal dialogs: About and Motion shown and closed COUNT times each
# (300 unless given), under Xvfb and on Qt's offscreen platform. Prints the figures;
# asserts nothing.
#
#   ./scripts/dialog-memory.sh [COUNT]      needs build/bench/dialog-memory
set -eu
cd "$(dirname "$0")/.."
count=${1:-300}
program=$PWD/build/bench/dialog-memory
if [ ! -x "$program" ]; then
    echo "dialog-memory.sh: build it first (cmake --build build --target dialog-memory)" >&2
    exit 1
fi
. ./scripts/xvfb-display.sh
start_xvfb
echo "== under Xvfb"
"$program" "$count" 2>/dev/null
echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$program" "$count" 2>/dev/null
