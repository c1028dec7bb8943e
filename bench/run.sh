#!/usr/bin/env bash
# The benchmark of nibwell: builds a Release tree with the benchmarks, runs the micro-benchmarks
# once, then times `nibwell -o out.i HEADER` against the floor program (std::getline over the same
# file) on synthetic headers of 1, 10, 50 and 100 MiB, measures nibwell's peak RSS, and prints a
# table per size with the targets of the benchmark. See bench/README.md.
#
#   bash bench/run.sh            # every size (about ten minutes on two cores)
#   bash bench/run.sh --quick    # 1 and 10 MiB only
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: bash bench/run.sh [--quick]"
  echo "  --quick   time the 1 and 10 MiB headers only (the targets need the full run)"
}

quick=0
for argument in "$@"; do
  case "$argument" in
    --quick) quick=1 ;;
    -h | --help)
      usage
      exit 0
      ;;
    *)
      echo "bench/run.sh: error: unknown argument: $argument" >&2
      usage >&2
      exit 2
      ;;
  esac
done

# Header sizes in MiB, and the timed runs of each: fewer for the big ones, whose runs are long
# and vary little, so that a full run stays near ten minutes.
sizes=(1 10 50 100)
declare -A runs=([1]=10 [10]=5 [50]=3 [100]=2)
[ "$quick" -eq 1 ] && sizes=(1 10)
seed=1

# What the benchmark needs beyond the build's own packages, installed from Debian's archive only
# when missing (hyperfine times, GNU time's -v gives the peak RSS).
packages=(g++ cmake ninja-build libcli11-dev nlohmann-json3-dev libbenchmark-dev hyperfine time
  valgrind python3)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "== installing missing packages: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
    --no-install-recommends "${missing[@]}"
fi

build=build/bench
echo "== build (Release, $build)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIBWELL_BUILD_BENCHMARKS=ON \
  -DNIBWELL_BUILD_TESTS=OFF -DNIBWELL_BUILD_PYTHON=OFF -DNIBWELL_BUILD_EXAMPLE=OFF >/dev/null
cmake --build "$build" -j2 --target nibwell-cli nibwell_floor nibwell_micro_benchmarks
nibwell=$PWD/$build/cli/nibwell
floor=$PWD/$build/bench/nibwell_floor

echo "== micro-benchmarks"
results=$PWD/$build/results
rm -rf "$results"
mkdir -p "$results"
cat /proc/loadavg >"$results/load_start.txt"
"$build/bench/nibwell_micro_benchmarks" --benchmark_min_time=0.2 \
  --benchmark_out="$results/micro_benchmarks.json" --benchmark_out_format=json

# Headers are cached per seed and per version of the generator, and made only when missing.
generator=bench/generate_header.py
headers=$PWD/$build/headers/seed$seed-$(sha256sum "$generator" | cut -c1-12)
mkdir -p "$headers"

for size in "${sizes[@]}"; do
  header=$headers/bench_${size}mb.h
  if [ ! -f "$header" ]; then
    echo "== generating the $size MiB header"
    /usr/bin/python3 "$generator" --size-mb "$size" --seed "$seed" --output-dir "$headers" \
      >/dev/null
  fi
  echo "$header" >"$results/header_$size.txt"
  output=$results/out.i

  echo "== $size MiB: peak RSS"
  # The warnings nibwell prints about the header are kept, not shown (hyperfine drops them too).
  if ! /usr/bin/time -v -o "$results/rss_$size.txt" "$nibwell" -o "$output" "$header" \
    2>"$results/stderr_$size.txt"; then
    tail -n 5 "$results/stderr_$size.txt" >&2
    echo "bench/run.sh: error: nibwell failed on $header" >&2
    exit 1
  fi
  grep "Maximum resident set size" "$results/rss_$size.txt"
  echo "$(wc -l <"$results/stderr_$size.txt") lines on standard error"
  # The output's digest: a change that keeps the behaviour keeps it.
  sha256sum "$output" | cut -d' ' -f1 >"$results/output_$size.sha256"

  echo "== $size MiB: time, ${runs[$size]} runs against the floor"
  hyperfine -N --style basic --warmup 1 --runs "${runs[$size]}" \
    --export-json "$results/time_$size.json" \
    -n nibwell "$(printf '%q -o %q %q' "$nibwell" "$output" "$header")" \
    -n floor "$(printf '%q %q' "$floor" "$header")" \
    -n copy "$(printf '%q %q %q' "$floor" "$header" "$results/copy.out")"
  rm -f "$output" "$results/copy.out"
done

# What the warnings cost: the same command with them on (the default) and off (-w), timed on the
# biggest header of the run that is at most 10 MiB, and counted in instructions on the 1 MiB one
# (callgrind's count is exact, where a few per cent of wall-clock time drown in noise).
warnings_size=1
for size in "${sizes[@]}"; do [ "$size" -le 10 ] && warnings_size=$size; done
header=$headers/bench_${warnings_size}mb.h
output=$results/out.i
echo "== warnings on against off: time on $warnings_size MiB, instructions on 1 MiB"
echo "$warnings_size" >"$results/warnings_size.txt"
hyperfine -N --style basic --warmup 1 --runs 10 --export-json "$results/warnings_time.json" \
  -n on "$(printf '%q -o %q %q' "$nibwell" "$output" "$header")" \
  -n off "$(printf '%q -w -o %q %q' "$nibwell" "$output" "$header")"
for mode in on off; do
  flag=()
  [ "$mode" = off ] && flag=(-w)
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$nibwell" "${flag[@]}" -o "$output" \
    "$headers/bench_1mb.h" 2>&1 >/dev/null | sed -n 's/.*I *refs: *//p' | tr -d , \
    >"$results/warnings_instructions_$mode.txt"
done
rm -f "$output"

echo
echo "== nibwell -o out.i HEADER against the floor (std::getline over the same file)"
/usr/bin/python3 bench/report.py "$results" "${sizes[@]}"
