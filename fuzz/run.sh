#!/usr/bin/env bash
# Builds the fuzz targets, replays the saved inputs in fuzz/regressions/TARGET/, then fuzzes each
# target from its seed corpus with a fixed seed for a bounded number of inputs, so that a run is
# repeatable and its time bounded. A finding stops the script with the fuzzer's report; the input
# that caused it is saved under the build directory's artifacts/.
#
#   NIBWELL_FUZZ_TARGETS   targets to run (default: "header types reader code")
#   NIBWELL_FUZZ_RUNS      inputs per target (default: 5000 for header, 20000 for the others;
#                          the header target writes every input to a file and is the slowest)
#   NIBWELL_FUZZ_MAX_TIME  seconds per target at most (default: 60)
#   NIBWELL_FUZZ_BUILD_DIR build directory (default: build/fuzz)
#
# A long local run, with a corpus kept from one run to the next: fuzz/campaign.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${NIBWELL_FUZZ_BUILD_DIR:-$root/build/fuzz}"
source "$root/fuzz/targets.sh"
targets="${NIBWELL_FUZZ_TARGETS:-$all_targets}"
max_time="${NIBWELL_FUZZ_MAX_TIME:-60}"

NIBWELL_FUZZ_BUILD_DIR="$build" bash "$root/fuzz/build.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"

prepare_seeds "$work"

for target in $targets; do
  fuzzer="$build/${target}_fuzzer"
  target_settings "$target" "$work" || exit 2
  runs="${NIBWELL_FUZZ_RUNS:-$runs}"
  options=(-timeout=10 -rss_limit_mb=2048 "-artifact_prefix=$build/artifacts/$target-")

  regressions=("$root/fuzz/regressions/$target"/*)
  if [ -e "${regressions[0]}" ]; then
    echo "== $target: ${#regressions[@]} saved inputs"
    "$fuzzer" "${options[@]}" "${regressions[@]}" 2>"$work/$target-replay.log" \
      || { cat "$work/$target-replay.log" >&2; exit 1; }
  fi

  echo "== $target: $runs inputs from seed 1 (at most ${max_time}s)"
  mkdir "$work/$target"
  "$fuzzer" "${options[@]}" -seed=1 -runs="$runs" -max_total_time="$max_time" \
    -max_len="$max_len" "${dict_options[@]}" -print_final_stats=1 \
    "$work/$target" "${seeds[@]}" 2>"$work/$target.log" \
    || { cat "$work/$target.log" >&2; exit 1; }
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$target.log" || true
done
