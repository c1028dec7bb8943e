"""Classes as real C++ writes them, through real SWIG and CPython: a nested enum and struct before
the methods, brace-initialised members, a nested documented class and declarations over several
lines. Every documented item gets its own docstring, and the stub matches the module."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

from test_namespaces import build_module, docstring_of

HEADER = Path(__file__).resolve().parent / "data" / "classes.h"
# SWIG leaves nested classes out unless they are flattened into the module; the undocumented
# nested struct is left out, as a user would who wraps only what is documented.
PRELUDE = '%feature("flatnested");\n%ignore geo::Angle::Range;\n'
# What SWIG adds to every proxy class, and the stub's own __getattr__ for undocumented members.
ALLOWLIST = "classes\\..*\\.thisown\nclasses\\..*\\.__swig_destroy__\nclasses\\..*\\.__getattr__\n"

USAGE = """\
import classes

angle = classes.Angle(90.0, classes.Angle.kDegrees)
print(round(angle.radians(), 3), round(classes.Angle.parse("90").inUnit(classes.Angle.kDegrees)))
print(classes.Turn().count(), round(classes.rightAngle().radians(), 3))
"""


@pytest.fixture(scope="module")
def built(tmp_path_factory):
    directory = tmp_path_factory.mktemp("classes")
    module = build_module(directory, "classes", HEADER, prelude=PRELUDE,
                          extra=["--stubs", directory / "classes.pyi"])
    return directory, module


@pytest.mark.parametrize("path, first_line", [
    ("Angle", "Description"),
    ("Angle.__init__", "Angle(value, unit)"),
    ("Angle.radians", "radians()->float"),
    ("Angle.parse", "parse(text)->Angle"),
    ("Angle.inUnit", "inUnit(unit)->float"),
    ("Turn", "Description"),
    ("Turn.count", "count()->int"),
    ("rightAngle", "rightAngle()->Angle"),
])
def test_each_documented_item_has_its_own_docstring(built, path, first_line):
    doc = docstring_of(built[1], path)
    assert doc and doc.strip().startswith(first_line), doc


def test_the_outer_class_keeps_its_name_and_description(built):
    assert "An angle in radians." in built[1].Angle.__doc__
    assert "A whole number of turns." in built[1].Turn.__doc__


def mypy(*arguments, cwd):
    environment = dict(os.environ, MYPYPATH=str(cwd))
    return subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental",
                           "--cache-dir", os.devnull, *arguments],
                          capture_output=True, text=True, env=environment, cwd=cwd, check=False)


def test_stub_passes_mypy_strict_and_stubtest(built):
    directory = built[0]
    checked = mypy(directory / "classes.pyi", cwd=directory)
    assert checked.returncode == 0, checked.stdout
    environment = dict(os.environ, MYPYPATH=str(directory))
    (directory / "allowlist.txt").write_text(ALLOWLIST)
    stubtest = subprocess.run([sys.executable, "-m", "mypy.stubtest", "classes",
                               "--allowlist", directory / "allowlist.txt"],
                              capture_output=True, text=True, env=environment, cwd=directory,
                              check=False)
    assert stubtest.returncode == 0, stubtest.stdout + stubtest.stderr


def test_a_script_using_the_classes_type_checks_and_runs(built):
    directory = built[0]
    script = directory / "usage.py"
    script.write_text(USAGE)
    checked = mypy(script, cwd=directory)
    assert checked.returncode == 0, checked.stdout
    ran = subprocess.run([sys.executable, script], capture_output=True, text=True, check=True,
                         cwd=directory)
    assert ran.stdout == "1.571 90\n0 1.571\n"
