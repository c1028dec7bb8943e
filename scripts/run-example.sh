#!/usr/bin/env bash
# The main job end to end on the shipped example: installs what is missing, builds nibwell,
# runs it over examples/include/geometry.h, builds the example's Python module with SWIG and
# shows two of its docstrings as help() shows them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target nibwell-cli geometry

echo
echo "nibwell wrote build/release/examples/docstrings.i; the module geometry shows:"
echo
cd build/release/examples/python
/usr/bin/python3 - <<'PY'
import pydoc

import geometry

def shown_by_help(target):
    return pydoc.render_doc(target, title="Help on %s:", renderer=pydoc.plaintext)

# The class's own docstring; help() then goes on with every method.
print(shown_by_help(geometry.Rectangle).split(" |  Methods defined here:")[0].rstrip())
print(" |  ...")
print()
print(shown_by_help(geometry.Rectangle.area))
PY
