#!/usr/bin/env bash
# Installs nibwell into a temporary prefix, compiles pkgconfig/write_docstrings.cpp with nothing
# but the flags of `pkg-config nibwell`, runs it over the sample header and checks the directive
# it writes.
#
# Usage: run_pkgconfig_consumer.sh CMAKE BUILD_DIR CONFIG CXX_COMPILER LIBDIR
set -euo pipefail
cmake=$1 build_dir=$2 config=$3 cxx=$4 libdir=$5
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"

make_work_directory
install_nibwell "$cmake" "$build_dir" "$config" "$work/prefix"
export PKG_CONFIG_PATH=$work/prefix/$libdir/pkgconfig

read -r -a flags <<<"$(pkg-config --cflags --libs nibwell)"
"$cxx" -o "$work/write_docstrings" "$here/pkgconfig/write_docstrings.cpp" "${flags[@]}" \
  -Wl,-rpath,"$(pkg-config --variable=libdir nibwell)"

sample=$here/swig_project
"$work/write_docstrings" "$sample/include/tally.h" "$sample/examples" "$work/docstrings.i"

# The method's directive: class-qualified target, the signature with the types handed over, and
# the example read from the example directory.
expected='%feature("docstring")
Tally::add
"add(amount)->float\n"'
example='"    t = tally.Tally()\n"'
output=$(cat "$work/docstrings.i")
status=0
if [[ "$output" != *"$expected"* ]]; then
  echo "FAIL: no directive for Tally::add with signature add(amount)->float"
  status=1
fi
if [[ "$output" != *"$example"* ]]; then
  echo "FAIL: the example of Tally::add is missing"
  status=1
fi
if [ "$status" -eq 0 ]; then
  echo "ok: write_docstrings wrote the directive of Tally::add"
else
  cat "$work/docstrings.i"
fi
exit "$status"
