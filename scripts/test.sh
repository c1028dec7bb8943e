#!/usr/bin/env bash
# Runs every test from a clean state: installs what is missing, checks the formatting, then
# configures, builds (warnings are errors) and runs the whole suite with CTest; then runs the C++
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for a
# bounded number of inputs from a fixed seed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh all

echo "== clang-format"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror

echo "== build and test"
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"

echo "== sanitizers"
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)"

echo "== fuzzing"
bash fuzz/run.sh
