#!/usr/bin/env bash
# Installs, from Debian's archive, what one of the README's commands needs and the machine lacks:
#   install-deps.sh example   the compiler and tools that build nibwell and the SWIG example
#                             (scripts/run-example.sh), and nothing more, so the first run is quick
#   install-deps.sh all       also whatever the test suite uses (scripts/test.sh); the default
# Does nothing (and needs no network) when everything is there.
set -euo pipefail

example_packages=(
  g++ cmake ninja-build libcli11-dev nlohmann-json3-dev
  swig python3-dev
)
test_packages=(
  pkg-config clang-format
  libgtest-dev libgmock-dev
  python3-pytest python3-venv python3-pip python3-setuptools python3-wheel
  pybind11-dev python3-pybind11 mypy python3-sphinx chromium fonts-dejavu-core
  clang-14 libclang-rt-14-dev time
  libjsoncpp-dev libbox2d-dev
  help2man bash-completion dpkg-dev file lintian man-db
)

case "${1:-all}" in
  example) packages=("${example_packages[@]}") ;;
  all) packages=("${example_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [example|all]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
