"""Headers written in namespaces, through real SWIG and CPython: every documented function,
class, method and constructor gets its own docstring, which SWIG attaches only to a target
qualified with the namespaces around it."""

import os
import subprocess
import sys
import sysconfig
from pathlib import Path

import pytest

PROGRAM = os.environ.get("NIBWELL_PROGRAM", "nibwell")
HEADER = Path(__file__).resolve().parent / "data" / "namespaces.h"

INTERFACE = """%module {module}
{prelude}
%include "docstrings.i"
%{{
#include "{header}"
%}}
%include "{header}"
"""


# SWIG flattens namespaces into one module, so the two dots need names of their own there.
RENAMED_DOTS = "%rename(dot_int) acme::dot(int, int);\n"


def build_module(directory: Path, module: str, header: Path, prelude="", extra=()):
    """Writes the docstrings of `header` (with the program's `extra` arguments), builds the SWIG
    module `module` in `directory`, its interface starting with `prelude`, and imports it."""
    subprocess.run([PROGRAM, "-o", directory / "docstrings.i", "--werror", "-Wno-unmapped-type",
                    *extra, header], check=True, cwd=directory)
    (directory / f"{module}.i").write_text(
        INTERFACE.format(module=module, header=header, prelude=prelude))
    subprocess.run(["swig", "-python", "-c++", "-o", directory / "wrap.cxx",
                    directory / f"{module}.i"], check=True, cwd=directory)
    suffix = sysconfig.get_config_var("EXT_SUFFIX")
    subprocess.run(["g++", "-shared", "-fPIC", "-w", f"-I{sysconfig.get_paths()['include']}",
                    directory / "wrap.cxx", "-o", directory / f"_{module}{suffix}"], check=True)
    sys.path.insert(0, str(directory))
    try:
        return __import__(module)
    finally:
        sys.path.remove(str(directory))


def docstring_of(module, path):
    """The docstring of the module's name `path` ("Class.method")."""
    target = module
    for part in path.split("."):
        target = getattr(target, part)
    return target.__doc__


@pytest.fixture(scope="module")
def module(tmp_path_factory):
    return build_module(tmp_path_factory.mktemp("namespaces"), "namespaced", HEADER,
                        prelude=RENAMED_DOTS)


@pytest.mark.parametrize("path, first_line", [
    ("outside", "outside()->int"),                      # outside all namespaces
    ("Vector2", "Description"),                         # a class in nested namespaces
    ("Vector2.__init__", "Vector2(x)"),                 # its constructor
    ("Vector2.length", "length()->float"),              # its method
    ("dot", "dot(a, b)->float"),                        # one of two dots, in nested namespaces
    ("dot_int", "dot(a, b)->int"),                      # the other, in the outer one
    ("checksum", "checksum()->int"),                    # extern "C" inside a namespace
    ("load", "load()->int"),                            # the namespace a::b form
    ("version", "version()->int"),                      # an inline namespace
])
def test_each_documented_name_has_its_own_docstring(module, path, first_line):
    doc = docstring_of(module, path)
    assert doc, f"{path} has no docstring"
    if first_line is not None:
        assert doc.strip().startswith(first_line), doc


def test_functions_of_one_name_in_two_namespaces_are_no_overloads(module):
    assert "Version" not in module.dot.__doc__ + module.dot_int.__doc__


def test_a_class_note_is_a_section_of_the_class_docstring(module):
    doc = module.Vector2.__doc__
    assert doc.index("Description") < doc.index("Note") and "kept as given" in doc


def test_targets_are_qualified_and_python_text_is_not(tmp_path):
    result = subprocess.run([PROGRAM, "-o", "-", HEADER], check=True, capture_output=True,
                            text=True)
    targets = [line for line in result.stdout.splitlines()
               if line and not line.startswith(('"', ';', '%'))]
    assert targets == ["outside", "acme::linalg::dot", "acme::checksum", "acme::dot",
                       "acme::io::load", "acme::v1::version", "acme::linalg::Vector2",
                       "acme::linalg::Vector2::Vector2", "acme::linalg::Vector2::length"]
    stubs = subprocess.run([PROGRAM, "--stubs", "-", "-o", os.devnull, HEADER], check=False,
                           capture_output=True, text=True)
    if stubs.returncode == 0 and stubs.stdout:
        assert "acme" not in stubs.stdout
