"""--style sphinx: the same text in the layout Sphinx's autodoc and napoleon read."""

import os
import subprocess

import pytest

PROGRAM = os.environ.get("NIBWELL_PROGRAM", "nibwell")

HEADER = """\
/*!
 * @function{area} @type{double}
 * @brief Area of the figure.
 * Never negative.
 * @param scale the scale
 * @type{double}
 * @return The area.
 * @note Cached.
 * @PythonExample{area.py}
 */
double area(double scale);
/*!
 * @function{fit} @type{int}
 * @PythonExample{area.py}
 */
int fit();
/*!
 * @function{fit} @type{void}
 * @param box the box
 * @type{int}
 */
void fit(int box);
/*!
 * @class Shape
 * @brief A shape.
 * @PythonExample{missing.py}
 */
class Shape {
};
"""

# An example section: "::" and a blank line before the code, a literal block.
EXAMPLE = """\
"\\nExample\\n"
"--------------------\\n"
"::\\n"
"\\n"
"    print(area(2.0))"
"\\n"
"""

# The description right after the signature line, unindented; the return type alone on a line
# above its text.
AREA = """\
%feature("docstring")
area
"area(scale)->float\\n"
"Area of the figure.\\n"
"Never negative."
"\\n"
"\\nParameters\\n"
"--------------------\\n"
"scale: float\\n"
"    the scale"
"\\n"
"\\nReturns\\n"
"--------------------\\n"
"float\\n"
"    The area."
"\\n"
"\\n"
"\\nNote\\n"
"--------------------\\n"
"    Cached."
"\\n"
""" + EXAMPLE + ";"

# Every signature line first; each version under its label, two blank lines before a later one,
# also after an example.
FIT = """\
%feature("docstring")
fit
"fit()->int\\n"
"fit(box)->None\\n"
"\\n"
"Version 1\\n"
"\\n"
""" + EXAMPLE + """\
"\\n"
"\\n"
"Version 2\\n"
"\\n"
"\\nParameters\\n"
"--------------------\\n"
"box: int\\n"
"    the box"
"\\n"
;"""

# An example file that is missing leaves the section empty: a literal block without code would
# be an error in Sphinx.
SHAPE = """\
%feature("docstring")
Shape
"A shape."
"\\n"
"\\nExample\\n"
"--------------------\\n"
;"""

AREA_STUB_DOCSTRING = '''\
    """area(scale)->float
Area of the figure.
Never negative.

Parameters
--------------------
scale: float
    the scale

Returns
--------------------
float
    The area.


Note
--------------------
    Cached.

Example
--------------------
::

    print(area(2.0))
"""
'''


def run(*arguments, cwd):
    return subprocess.run([PROGRAM, *map(str, arguments)], cwd=cwd, capture_output=True,
                          text=True, check=False)


@pytest.fixture
def project(tmp_path):
    (tmp_path / "shapes.h").write_text(HEADER)
    (tmp_path / "area.py").write_text("print(area(2.0))\n")
    return tmp_path


def test_sphinx_layout_of_functions_overloads_and_classes(project):
    result = run("--style", "sphinx", "-Wno-missing-example", "shapes.h", cwd=project)
    assert (result.returncode, result.stderr) == (0, "")
    assert result.stdout == AREA + FIT + SHAPE


def test_the_stub_follows_the_style(project):
    result = run("--style", "sphinx", "-w", "--stubs", "shapes.pyi", "shapes.h", cwd=project)
    assert result.returncode == 0, result.stderr
    assert AREA_STUB_DOCSTRING in (project / "shapes.pyi").read_text()


def test_default_style_is_the_one_without_the_option(project):
    plain = run("-w", "shapes.h", cwd=project)
    named = run("-w", "--style", "default", "shapes.h", cwd=project)
    assert plain.returncode == named.returncode == 0
    assert named.stdout == plain.stdout
    assert "\\nDescription\\n" in plain.stdout


def test_unknown_style_is_a_usage_error(project):
    result = run("--style", "markdown", "-o", "out.i", "shapes.h", cwd=project)
    assert result.returncode == 2
    assert "--style: markdown not in {default,sphinx}" in result.stderr
    assert not (project / "out.i").exists()
