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


def two_parameters(declaration):
    return ("/*!\n * @function{f} @type{void}\n * @param a first\n * @type{int}\n"
            " * @param b second\n * @type{int}\n */\n" + declaration + "\n")


# The Sphinx style shows the defaults Python spells plainly; a later argument without one hides
# those before it, since Python takes no argument without a default after one with a default.
@pytest.mark.parametrize("declaration, signature", [
    ("void f(int a, int b = 1);", "f(a, b=1)->None"),
    ("void f(int a = -2, int b = 0x1Fu);", "f(a=-2, b=0x1F)->None"),
    ("void f(double a = 1.5f, double b = 1e-3);", "f(a=1.5, b=1e-3)->None"),
    ("void f(bool a = true, bool b = false);", "f(a=True, b=False)->None"),
    ("void f(int* a = nullptr, int* b = NULL);", "f(a=None, b=None)->None"),
    ('void f(int a, const char* b = "x y");', 'f(a, b=\\"x y\\")->None'),
    # No plain Python spelling: an escape, an octal number, digit separators, a character, an
    # expression.
    ('void f(int a, const char* b = "x\\n");', "f(a, b)->None"),
    ("void f(int a, int b = 010);", "f(a, b)->None"),
    ("void f(int a, int b = 1'000);", "f(a, b)->None"),
    ("void f(int a, char b = 'c');", "f(a, b)->None"),
    ("void f(int a = 1, Point b = Point());", "f(a, b)->None"),
])
def test_sphinx_signature_shows_plain_defaults(tmp_path, declaration, signature):
    (tmp_path / "f.h").write_text(two_parameters(declaration))
    sphinx = run("-w", "--style", "sphinx", "f.h", cwd=tmp_path)
    plain = run("-w", "f.h", cwd=tmp_path)
    assert sphinx.returncode == plain.returncode == 0
    assert sphinx.stdout.splitlines()[2] == f'"{signature}\\n"'
    assert plain.stdout.splitlines()[2] == '"f(a, b)->None\\n"'


# Sphinx reads the docstring as reStructuredText, where a backslash escapes the character after
# it: each backslash that reaches the docstring is escaped once more, so that it reaches the page.
# The escapes SWIG resolves (\n, \") leave no backslash and stay as written, and the default
# style's literal stays as it was.
@pytest.mark.parametrize("comment, default, sphinx, shown", [
    (r"C:\shapes\ between", r"C:\shapes\ between", r"C:\\\shapes\\\ between",
     r"C:\\shapes\\ between"),
    (r"Write \\ for one", r"Write \\ for one", r"Write \\\\ for one", r"Write \\ for one"),
    ("ends with \\", r"ends with \\", r"ends with \\\\", r"ends with \\"),
    (r"caf\é", r"caf\é", r"caf\\\é", r"caf\\é"),
    (r"say \"hi\"\nagain", r"say \"hi\"\nagain", r"say \"hi\"\nagain", 'say "hi"\nagain'),
    ("*markup* stays", "*markup* stays", "*markup* stays", "*markup* stays"),
])
def test_sphinx_style_escapes_backslashes_for_restructuredtext(tmp_path, comment, default, sphinx,
                                                                shown):
    (tmp_path / "f.h").write_text(
        f"/*!\n * @function{{f}} @type{{void}}\n * @brief {comment}\n */\nvoid f();\n")
    styled = run("-w", "--style", "sphinx", "--stubs", "f.pyi", "-o", "-", "f.h", cwd=tmp_path)
    plain = run("-w", "f.h", cwd=tmp_path)
    assert styled.returncode == plain.returncode == 0
    assert styled.stdout.splitlines()[3] == f'"{sphinx}"'
    assert plain.stdout.splitlines()[5] == f'"    {default}"'
    # The stub's docstring is the one the module shows.
    namespace = {}
    exec(compile((tmp_path / "f.pyi").read_text(), "f.pyi", "exec"), namespace)
    assert namespace["f"].__doc__.splitlines()[1:] == shown.splitlines()
