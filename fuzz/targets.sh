# The settings of each fuzz target, shared by run.sh (the bounded run of CI) and campaign.sh (a
# long run with a kept corpus). Sourced, with $root set to the checkout.
#
#   prepare_seeds WORK   writes the seeds that need preparing into WORK
#   target_settings TARGET WORK
#                        sets seeds (directories), dict_options (the fuzzer's -dict option, or
#                        none), max_len and runs (the inputs of the bounded run) for TARGET;
#                        fails for an unknown one

all_targets="header types reader code"

# The headers and example files of the tests and of the example project; the reader target gets
# each of them once behind every selector byte.
prepare_seeds() {
  local work=$1 file selector
  mkdir -p "$work/types-seeds" "$work/reader-seeds"
  cp "$root"/fuzz/seeds/types/* "$root"/examples/types.json "$work/types-seeds/"
  for file in "$root"/fuzz/seeds/header/* "$root"/tests/data/*/*.h "$root"/examples/include/*.h; do
    for selector in 0 1 2 3 4 5 6 7 8; do
      { printf "\\x0$selector"; cat "$file"; } >"$work/reader-seeds/$selector-$(basename "$file")"
    done
  done
}

target_settings() {
  local target=$1 work=$2
  case "$target" in
    header)
      seeds=("$root/fuzz/seeds/header" "$root/tests/data" "$root/examples/include"
             "$root/examples/snippets")
      dict_options=(-dict="$root/fuzz/header.dict") max_len=16384 runs=5000 ;;
    reader) seeds=("$work/reader-seeds") dict_options=(-dict="$root/fuzz/header.dict") max_len=16384 runs=20000 ;;
    types) seeds=("$work/types-seeds") dict_options=(-dict="$root/fuzz/types.dict") max_len=4096 runs=20000 ;;
    # The code target generates its headers from the bytes: it needs no seeds and no dictionary.
    code) seeds=() dict_options=() max_len=4096 runs=20000 ;;
    *) echo "unknown fuzz target: $target" >&2; return 2 ;;
  esac
}
