#!/usr/bin/env bash
# Installs nibwell into a temporary prefix and builds swig_project against it, as a user would:
# find_package(Nibwell), nibwell_add_docstrings and UseSWIG make a Python module whose docstring
# is checked. Then it shows that the docstrings are regenerated exactly when one of their inputs
# changes.
#
# Usage: run_swig_consumer.sh CMAKE BUILD_DIR CONFIG GENERATOR CXX_COMPILER
set -euo pipefail
cmake=$1 build_dir=$2 config=$3 generator=$4 cxx=$5
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"

make_work_directory
install_nibwell "$cmake" "$build_dir" "$config" "$work/prefix"
cp -R "$here/swig_project" "$work/source"
source_dir=$work/source
build=$work/build
interface=$build/docstrings.i
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! "$cmake" -S "$source_dir" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$work/prefix" -DPython_EXECUTABLE="$python" >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  echo "FAIL: configuring the consumer project"
  exit 1
fi
grep -qx "Nibwell_DIR:PATH=$work/prefix/.*" "$build/CMakeCache.txt" \
  || fail "find_package(Nibwell) did not use the installed package"

# build_and_expect yes|no WHAT [BUILD OPTIONS...]
# Builds, and checks that the interface file was regenerated (nibwell ran and rewrote it) when
# "yes" is expected, and left alone otherwise.
build_and_expect() {
  local expected=$1 what=$2
  shift 2
  local before ran=no rewritten=no
  before=$(date -r "$interface" +%s%N)
  if ! "$cmake" --build "$build" "$@" >"$work/build.log" 2>&1; then
    cat "$work/build.log"
    fail "$what: the build failed"
    return
  fi
  grep -q "Generating docstrings.i with nibwell" "$work/build.log" && ran=yes
  [ "$(date -r "$interface" +%s%N)" != "$before" ] && rewritten=yes
  if [ "$ran" = "$expected" ] && [ "$rewritten" = "$expected" ]; then
    echo "ok: $what: regenerated: $expected"
  else
    cat "$work/build.log"
    fail "$what: expected regeneration: $expected; nibwell ran: $ran; file rewritten: $rewritten"
  fi
}

# expect_add_docstring DESCRIPTION: the docstring of Tally.add as help() shows it.
expect_add_docstring() {
  cat >"$work/expected.txt" <<DOC
add(amount)->float

Description
--------------------
    $1

Parameters
--------------------
amount: float
    The amount to add.

Returns
--------------------
    The new total.


Example
--------------------
    t = tally.Tally()
    print(t.add(2.5))
DOC
  PYTHONPATH="$build/python" "$python" -B -c \
    'import inspect, tally; print(inspect.cleandoc(tally.Tally.add.__doc__))' >"$work/actual.txt"
  if diff -u "$work/expected.txt" "$work/actual.txt"; then
    echo "ok: docstring of Tally.add"
  else
    fail "docstring of Tally.add"
  fi
}

if ! "$cmake" --build "$build" >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  echo "FAIL: first build of the consumer project"
  exit 1
fi
grep -q "Generating docstrings.i with nibwell" "$work/build.log" || fail "nibwell did not run"
expect_add_docstring "Adds an amount to the total."
"$build/list_records" "$source_dir/include/tally.h" >"$work/records.txt"
printf 'function tallyVersion\nclass Tally\n' | diff -u - "$work/records.txt" \
  || fail "the library, linked through Nibwell::nibwell, read other records"

build_and_expect no "second build, nothing changed"
touch "$source_dir/src/tally.cpp"
build_and_expect no "implementation file changed"
: >"$source_dir/examples/.add.py.swp"
build_and_expect no "hidden editor file in the example directory"

sed -i 's/Adds an amount to the total\./Adds an amount to the running total./' \
  "$source_dir/include/tally.h"
build_and_expect yes "header edited"
expect_add_docstring "Adds an amount to the running total."
touch "$source_dir/include/tally.h"
build_and_expect yes "header touched"
touch "$source_dir/examples/add.py"
build_and_expect yes "example file touched" --target tally_docstrings
echo 'print(tally.tallyVersion())' >"$source_dir/examples/version.py"
build_and_expect yes "example file added" --target tally_docstrings
touch "$source_dir/types.json"
build_and_expect yes "types file touched" --target tally_docstrings
build_and_expect no "full build after the regenerations"

# WERROR with WARNINGS -Wno-error=missing-type: that warning fails nothing, any other fails.
header=$source_dir/include/tally.h
cp "$header" "$work/tally.h"
sed -i '/@param amount/{n;d}' "$header"
build_and_expect yes "a warning kept a warning by WARNINGS" --target tally_docstrings
grep -q "warning: .*\[-Wmissing-type\]" "$work/build.log" \
  || fail "the build log does not show the missing-type warning"
sed -i 's/^\(.*\)@return The new total\./\1@return The new total.\n\1@return Twice./' "$header"
if "$cmake" --build "$build" --target tally_docstrings >"$work/build.log" 2>&1; then
  fail "WERROR did not fail the build on a warning WARNINGS leaves an error"
else
  echo "ok: WERROR fails the build on any other warning"
fi
cp "$work/tally.h" "$header"
build_and_expect yes "header restored" --target tally_docstrings
build_and_expect no "build with nothing changed"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
