#!/usr/bin/env bash
# Builds the fuzz targets with clang++-14, libFuzzer and the address and undefined-behaviour
# sanitizers into build/fuzz (or $NIBWELL_FUZZ_BUILD_DIR). Rebuilds only what changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${NIBWELL_FUZZ_BUILD_DIR:-$root/build/fuzz}"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE= >/dev/null
cmake --build "$build" -j 2
