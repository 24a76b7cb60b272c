#!/bin/sh
# Builds the program and starts it.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target entropy-simulation -j"$(nproc)"
exec ./build/entropy-simulation
