#!/usr/bin/env bash
# Takes the manual's picture of the example's API reference: the page the test builds
# (build/dev/examples/docs/html/index.html, from `ctest -R example_reference` or the target
# geometry_reference), shown by headless Chromium and saved as docs/reference.png.
#   bash examples/docs/screenshot.sh [BUILD_DIR]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/dev}
page=$build/examples/docs/html/index.html
output=$root/docs/reference.png
cmake --build "$build" --target geometry_reference
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --hide-scrollbars --user-data-dir="$profile" --window-size=1000,1440 \
  --screenshot="$output" "file://$page"
echo "$output"
