#!/usr/bin/env bash
# Installs, from Debian's archive, whatever the build, the tests and the example need and the
# machine lacks. Does nothing (and needs no network) when everything is there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev
  libcli11-dev nlohmann-json3-dev
  swig python3-dev python3-pytest python3-venv python3-pip python3-setuptools python3-wheel
  pybind11-dev python3-pybind11 mypy python3-sphinx chromium fonts-dejavu-core
  clang-14 libclang-rt-14-dev time
  libjsoncpp-dev libbox2d-dev
  help2man bash-completion dpkg-dev file lintian man-db
)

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
