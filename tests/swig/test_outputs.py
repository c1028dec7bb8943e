"""Parameters that SWIG's OUTPUT typemaps turn into results, through real SWIG and CPython: the
docstring and the stub show the call the module takes and the result it gives back."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

from test_namespaces import build_module, docstring_of

HEADER = Path(__file__).resolve().parent / "data" / "frame.h"

PRELUDE = """%include "typemaps.i"
%apply double& OUTPUT { double& x, double& y, double& z };
%apply double& OUTPUT { double& half };
%apply double* OUTPUT { double* y };
"""

# What a user writes against the stub: unpacking the results, typed as the stub says.
USAGE = """\
import frames

frame = frames.Frame()
x, y, z = frame.toCartesian(1.0, 2.0, 3.0)
ok, inverse = frame.inverse(4.0)
half: float = frames.halve(3.0)
total: float = x + y + z + half
print(total, ok, inverse)
"""


@pytest.fixture(scope="module")
def built(tmp_path_factory):
    directory = tmp_path_factory.mktemp("outputs")
    module = build_module(directory, "frames", HEADER, prelude=PRELUDE,
                          extra=("--output-type", "double &", "--out-params",
                                 "--stubs", directory / "frames.pyi"))
    return directory, module


def test_results_come_back_as_swig_gives_them(built):
    _, frames = built
    # Several results, or a return value and results, are a list; a void function's only
    # result is the value itself.
    assert frames.Frame().toCartesian(1.0, 2.0, 3.0) == [2.0, 4.0, 6.0]
    assert frames.Frame().inverse(4.0) == [True, 0.25]
    assert frames.halve(3.0) == 1.5


@pytest.mark.parametrize("path, first_line", [
    ("Frame.toCartesian", "toCartesian(lat, lon, h)->list[float]"),
    ("Frame.inverse", "inverse(x)->list[bool | float]"),
    ("halve", "halve(value)->float"),
])
def test_the_docstring_shows_the_call(built, path, first_line):
    assert docstring_of(built[1], path).strip().splitlines()[0] == first_line


def test_a_script_unpacking_the_results_type_checks_and_runs(built):
    directory, _ = built
    script = directory / "usage.py"
    script.write_text(USAGE)
    environment = dict(os.environ, MYPYPATH=str(directory))
    result = subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental",
                             "--cache-dir", os.devnull, script],
                            capture_output=True, text=True, env=environment, check=False)
    assert result.returncode == 0, result.stdout
    ran = subprocess.run([sys.executable, script], capture_output=True, text=True, check=True,
                         env=dict(os.environ, PYTHONPATH=str(directory)))
    assert ran.stdout == "13.5 True 0.25\n"
