"""The example's Doxygen twin: the same API documented in Doxygen's syntax gives the module the
very docstrings and stub that nibwell's tags give the first. One layout, two readers."""

from pathlib import Path

import geometry  # built from examples/ by the test build; found through PYTHONPATH
import geometry_doxygen
import pytest

NAMES = ["distance", "quoted", "Rectangle", "Rectangle.__init__", "Rectangle.area",
         "Rectangle.scale", "Rectangle.describe"]


def docstring_of(module, path):
    target = module
    for part in path.split("."):
        target = getattr(target, part)
    return target.__doc__


@pytest.mark.parametrize("name", NAMES)
def test_the_twin_has_the_first_modules_docstrings(name):
    assert docstring_of(geometry_doxygen, name) == docstring_of(geometry, name)


def test_the_twin_has_the_first_modules_stub():
    directory = Path(geometry.__file__).parent
    first = (directory / "geometry.pyi").read_text()
    twin = (directory / "geometry_doxygen.pyi").read_text()
    assert twin == first
