#!/usr/bin/env bash
# The main job end to end on the shipped example: installs what is missing for it alone, builds
# nibwell, runs it over examples/include/geometry.h, builds the example's Python module with SWIG
# and shows two of its docstrings as help() shows them. Only what the example needs is installed
# and built (the preset `example`: no optimisation, no Python module of nibwell, no tests), so
# that a first run on a fresh machine is quick.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh example

cmake --preset example >/dev/null
cmake --build --preset example -j "$(nproc)"

echo
echo "nibwell wrote build/example/examples/docstrings.i; the module geometry shows:"
echo
cd build/example/examples/python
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
