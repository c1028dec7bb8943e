#!/usr/bin/env bash
# A fuzzing campaign, for a machine with time to spare (not run in CI): builds the fuzz targets,
# then runs each for SECONDS with no bound on the inputs, on a corpus kept in DIR/TARGET from one
# campaign to the next (seeded from the targets' seeds on the first), so that each campaign goes
# on where the last stopped. A finding stops the target with the fuzzer's report; its input is
# saved as DIR/artifacts/TARGET-*. Prints, per target, the inputs run, the seconds and the inputs
# per second, from which the time to reach a number of inputs follows.
#
#   fuzz/campaign.sh [SECONDS [DIR]]   (default: 600 seconds a target, ~/.cache/nibwell-fuzz)
#   NIBWELL_FUZZ_TARGETS   targets to run (default: "header types reader code")
#   NIBWELL_FUZZ_MAX_LEN   the longest input, for every target (default: each target's own)
#   NIBWELL_FUZZ_BUILD_DIR build directory (default: build/fuzz)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
dir="${2:-$HOME/.cache/nibwell-fuzz}"
build="${NIBWELL_FUZZ_BUILD_DIR:-$root/build/fuzz}"
source "$root/fuzz/targets.sh"
targets="${NIBWELL_FUZZ_TARGETS:-$all_targets}"

NIBWELL_FUZZ_BUILD_DIR="$build" bash "$root/fuzz/build.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/artifacts"
prepare_seeds "$work"

status=0
for target in $targets; do
  target_settings "$target" "$work" || exit 2
  corpus="$dir/$target"
  # The seeds join the corpus once, merged in by the fuzzer (each kept once, named by its
  # contents); later campaigns start from what the corpus holds.
  if [ ! -d "$corpus" ]; then
    mkdir -p "$corpus"
    if [ "${#seeds[@]}" -gt 0 ]; then
      "$build/${target}_fuzzer" -merge=1 -max_len="${NIBWELL_FUZZ_MAX_LEN:-$max_len}" \
        "$corpus" "${seeds[@]}" 2>"$dir/$target-merge.log"
    fi
  fi
  echo "== $target: ${seconds}s on $corpus"
  log="$dir/$target.log"
  if ! "$build/${target}_fuzzer" -timeout=10 -rss_limit_mb=2048 \
      "-artifact_prefix=$dir/artifacts/$target-" -max_total_time="$seconds" \
      -max_len="${NIBWELL_FUZZ_MAX_LEN:-$max_len}" "${dict_options[@]}" -print_final_stats=1 \
      "$corpus" 2>"$log"; then
    tail -n 40 "$log" >&2
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  runs=${runs:-0} time=${time:-0}
  echo "$target: $runs inputs in ${time}s, $(( runs / (time > 0 ? time : 1) )) per second"
done
exit "$status"
