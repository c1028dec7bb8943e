#!/usr/bin/env bash
# What a consumer links against: the library carries its soname, and its private helpers
# (anonymous namespaces) stay out of its dynamic symbol table.
#
# Usage: check_library_symbols.sh LIBRARY SONAME
set -euo pipefail
library=$1 soname=$2
status=0

if readelf -d "$library" | grep -q "(SONAME).*\[$soname\]"; then
  echo "ok: soname $soname"
else
  echo "FAIL: $library has not the soname $soname"
  readelf -d "$library" | grep SONAME || true
  status=1
fi

exported=$(nm -DC --defined-only "$library")
if grep -q "(anonymous namespace)" <<<"$exported"; then
  echo "FAIL: private helpers are exported:"
  grep "(anonymous namespace)" <<<"$exported"
  status=1
elif ! grep -q " Nibwell::writeSwigDocString(" <<<"$exported"; then
  echo "FAIL: the interface is not exported"
  status=1
else
  echo "ok: only the interface is exported"
fi
exit "$status"
