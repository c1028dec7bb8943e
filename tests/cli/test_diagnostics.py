"""Warnings: one small header per kind, the exact lines printed, and the switches that set them."""

import os
import re
import subprocess
from pathlib import Path

import pytest

PROGRAM = os.environ.get("NIBWELL_PROGRAM", "nibwell")
EXAMPLES = Path(__file__).resolve().parents[2] / "examples"

CASES = {
    "missing-example": (
        "/*!\n * @function{f} @type{int}\n * @PythonExample{typo.py}\n */\nint f();\n",
        ["3:4: warning: example file './typo.py' does not exist: "
         "its Example section will be empty"],
    ),
    "missing-type": (
        "/*!\n * @function{f}\n * @param x the x\n * @param y the y\n * @type{int}\n */\n"
        "void f(int x, int y);\n",
        ["3:4: warning: parameter 'x' has no @type line after its description: "
         "the docstring shows it without a type"],
    ),
    "unmapped-type": (
        "/*!\n * @function{f} @type{Widget}\n * @param w the widget\n * @type{const Widget&}\n */\n"
        "Widget f(const Widget& w);\n",
        ["2:17: warning: return type 'Widget' is not in the function type table: "
         "the signature shows the C++ type",
         "4:4: warning: parameter type 'const Widget&' is not in the parameter type table: "
         "the docstring shows the C++ type"],
    ),
    "early-class-end": (
        "/*!\n * @class Shape\n */\nclass Shape {\n  enum Kind { round, square };\n"
        "  /*!\n   * @function{area} @type{double}\n   */\n  double area();\n",
        ["5:29: warning: this \"};\" closes a nested block, and the header ends before the one of "
         "class 'Shape': the class takes the rest of the header"],
    ),
    "text-dropped": (
        "/*!\n * @function{f}\n * @brief Ask for help.\n * Mail support@example.com.\n"
        " * @see g\n */\nvoid f();\n",
        ["4:4: warning: 'Mail support@example.com.' belongs to no section: "
         "the line is left out of the docstring",
         "5:4: warning: '@see g' belongs to no section: the line is left out of the docstring"],
    ),
    "missing-name": (
        "/*!\n * @function @type{int}\n */\n/*!\n * @class\n */\nclass X {};\n",
        ["2:4: warning: function comment without a name: no docstring is written for it",
         "5:4: warning: class comment without a name: no docstring is written for it"],
    ),
    "invalid-target": (
        "/*!\n * @class Shape : public Base\n */\nclass Shape : public Base {};\n",
        ["2:4: warning: 'Shape : public Base' is not a name SWIG can document: write the class "
         "name alone; no docstring is written for it"],
    ),
    "class-description-replaced": (
        "/*!\n * @class Shape\n * @brief A shape.\n */\nclass Shape {\n"
        "  /*!\n   * @brief The count.\n   */\n  int count;\n};\n",
        ["7:6: warning: @brief outside a method comment replaces the description of class "
         "'Shape'"],
    ),
    "duplicate-tag": (
        "/*!\n * @function{f} @type{int}\n * @brief First.\n * @return one\n"
        " * @brief Second.\n * @return two\n */\nint f();\n",
        ["5:4: warning: a second @brief in this comment replaces the description",
         "6:4: warning: a second @return in this comment replaces the Returns section"],
    ),
    "unterminated-comment": (
        "/*!\n * @function{f}\n * @brief Never closed.\n",
        ["1:1: warning: the header ends inside this comment: the docstring of 'f' keeps what "
         "was read, without its signature"],
    ),
    "unread-comment": (
        "/**\n * @function{f} @type{int}\n */\nint f();\n"
        "  /// @class Shape\nclass Shape {};\n/** An ordinary comment. */\n",
        ["1:1: warning: a comment that opens with \"/**\" is not read: open it with \"/*!\" for "
         "its @function to be documented",
         "5:3: warning: a comment that opens with \"///\" is not read: open it with \"/*!\" for "
         "its @class to be documented"],
    ),
    "carriage-return-lines": (
        "/*!\r * @function{f} @type{int}\r */\rint f();\r",
        ["1:1: warning: the lines of this header end in a carriage return alone: nibwell reads "
         "lines by their line feeds, so it reads no comment in it"],
    ),
    # The comment and the declaration after it drift apart.
    "name-mismatch": (
        "/*!\n * @function{area} @type{double}\n * @brief Area.\n */\n"
        "int perimeter(int w, int h);\n",
        ["2:4: warning: @function{area} is followed by the declaration of 'perimeter': SWIG "
         "attaches this docstring to 'area', not to 'perimeter'"],
    ),
    "param-mismatch": (
        "/*!\n * @function{scale}\n * @param x the x\n * @type{double}\n"
        " * @param z the z\n * @type{double}\n */\n"
        "void scale(double x,\n           double y = 2.0);\n"
        "/*!\n * @function{swap}\n * @param b the b\n * @type{int}\n"
        " * @param a the a\n * @type{int}\n */\n"
        "template <typename T>\nvoid swap(T a, T b);\n"
        "/*!\n * @function{load} @type{int}\n */\nint load(FILE*);\n"
        "/*!\n * @class V\n */\nclass V {\n public:\n"
        "  /*!\n   * @function{f} @type{int}\n   * @param y the y\n   * @type{int}\n   */\n"
        "  int f(int, int y);\n};\n",
        ["5:4: warning: the declaration of 'scale' has no parameter 'z': the docstring "
         "documents a parameter that does not exist",
         "2:4: warning: parameter 'y' of the declaration of 'scale' has no @param: the "
         "docstring leaves it out",
         "14:4: warning: parameter 'a' is documented out of the declaration's order: 'swap' "
         "takes its parameters in another order",
         "20:4: warning: parameter 1 of the declaration of 'load' has no name: no @param can "
         "document it, and the docstring and the stub call it 'arg1'",
         "29:6: warning: parameter 1 of the declaration of 'f' has no name: no @param can "
         "document it, and the docstring and the stub call it 'arg2'"],
    ),
    "const-mismatch": (
        "/*!\n * @class Shape\n */\nclass Shape {\n public:\n"
        "  /*!\n   * @function{area} @type{double} @const\n   */\n  double area();\n"
        "  /*!\n   * @function{width} @type{double}\n   */\n"
        "  virtual double width() const override;\n};\n",
        ["7:36: warning: @const says 'area' is const, but its declaration is not: the C++ "
         "signature is wrong",
         "11:6: warning: the declaration of 'width' is const, but the comment has no @const: "
         "the C++ signature is wrong"],
    ),
    "duplicate-param": (
        "/*!\n * @function{f}\n * @param a the a\n * @type{int}\n * @param a again\n"
        " * @type{int}\n */\nvoid f(int a);\n",
        ["5:4: warning: parameter 'a' is documented a second time: the docstring lists it twice"],
    ),
    "missing-declaration": (
        "/*!\n * @function{f}\n */\n#define f() 1\n",
        ["1:1: warning: no function declaration follows the comment of 'f': nothing checks its "
         "name and parameters, and SWIG attaches the docstring by name alone"],
    ),
    # Once per comment, at its first such byte (\udce9 is written as the Latin-1 byte \xe9);
    # the code outside the comments is not their text.
    "escaped-bytes": (
        "/*!\n * @function{greet}\n * @brief Says caf\udce9\n * and \0.\n */\nvoid greet();\n"
        "const char* kName = \"caf\udce9\";\n"
        "/*!\n * @class Shape\n * @brief A sh\udce9pe. */\nclass Shape {\n"
        "  const char* label = \"\udce9\";\n};\n",
        [f"{place}: warning: this comment holds a NUL byte or a byte that is not UTF-8 (\\xe9): "
         "such bytes are written as \\xHH escapes" for place in ("3:19", "10:15")],
    ),
}


def run(*arguments, cwd):
    return subprocess.run([PROGRAM, *map(str, arguments)], cwd=cwd, capture_output=True,
                          text=True, check=False)


def write_header(directory, name):
    (directory / f"{name}.h").write_text(CASES[name][0], encoding="utf-8", errors="surrogateescape")
    return f"{name}.h"


@pytest.mark.parametrize("name", CASES)
def test_each_warning_is_reported_where_it_happens(tmp_path, name):
    header = write_header(tmp_path, name)
    result = run("-o", "out.i", header, cwd=tmp_path)
    assert result.returncode == 0
    assert result.stderr.splitlines() == [
        f"{header}:{line} [-W{name}]" for line in CASES[name][1]]
    # Warnings never change what is written.
    quiet = run("-w", "-o", "quiet.i", header, cwd=tmp_path)
    assert (quiet.returncode, quiet.stderr) == (0, "")
    assert (tmp_path / "out.i").read_bytes() == (tmp_path / "quiet.i").read_bytes()


def test_a_clean_project_gives_no_warning(tmp_path):
    result = run("-o", "-", "-e", "snippets", "-t", "types.json", "include/geometry.h",
                 cwd=EXAMPLES)
    assert (result.returncode, result.stderr) == (0, "")
    # Lines of comment stars alone are decoration (found by fuzzing: " * *" gave a warning at a
    # column past the end of the line).
    (tmp_path / "stars.h").write_text("/*!\n * @function{f}\n * *\n **\n */\nvoid f();\n")
    result = run("stars.h", cwd=tmp_path)
    assert (result.returncode, result.stderr) == (0, "")
    # A class comment whose last tag line closes it, and braces in comments, are fine.
    (tmp_path / "clean.h").write_text(
        "/*!\n * @class Shape\n * @brief A shape. */\nclass Shape {\n"
        "  // a { in a comment\n  /* and } here */\n  /*!\n"
        "   * @function{area} @type{int}\n   */\n  int area();\n};\n")
    result = run("clean.h", cwd=tmp_path)
    assert (result.returncode, result.stderr) == (0, "")
    # Declarations over several lines, with templates, operators, defaults and qualifiers, that
    # agree with their comments.
    (tmp_path / "agree.h").write_text(
        "/*!\n * @class Box\n */\nclass Box {\n public:\n"
        "  /*!\n   * @function{Box}\n   * @param side the side\n   * @type{double}\n   */\n"
        "  explicit Box(double side = 1.0) : side_(side) {}\n"
        "  /*!\n   * @function{resize} @type{void}\n   * @param width the width\n"
        "   * @type{std::map<T, int>}\n   * @param height the height\n   * @type{T}\n   */\n"
        "  template <typename T>\n  void resize(const std::map<T, int>& width,\n"
        "              T height = T{}) noexcept;\n"
        "  /*!\n   * @function{operator==} @type{bool} @const\n   * @param other the other\n"
        "   * @type{const Box&}\n   */\n  bool operator==(const Box& other) const { return side_ == other.side_; }\n"
        "  /*!\n   * @function{count} @type{int}\n   */\n  static int count();\n"
        "  /*!\n   * @function{~Box}\n   */\n  virtual ~Box() = default;\n"
        " private:\n  double side_;\n};\n")
    # The template types are not in the table; that warning is not the point here.
    result = run("-Wno-unmapped-type", "agree.h", cwd=tmp_path)
    assert (result.returncode, result.stderr) == (0, "")


def test_no_name_turns_one_warning_off_and_name_turns_it_on_again(tmp_path):
    header = write_header(tmp_path, "duplicate-tag")
    assert run("-Wno-duplicate-tag", header, cwd=tmp_path).stderr == ""
    result = run("-Wno-duplicate-tag", "-Wduplicate-tag", header, cwd=tmp_path)
    assert len(result.stderr.splitlines()) == 2
    # Another warning stays on.
    header = write_header(tmp_path, "missing-type")
    assert "[-Wmissing-type]" in run("-Wno-duplicate-tag", header, cwd=tmp_path).stderr


def test_werror_fails_and_leaves_the_output_as_it_was(tmp_path):
    header = write_header(tmp_path, "missing-type")
    out = tmp_path / "out.i"
    out.write_text("old")
    for switch in ("--werror", "-Werror"):
        result = run(switch, "-o", out, header, cwd=tmp_path)
        assert result.returncode == 1
        assert result.stderr.splitlines()[-1] == (
            f"nibwell: error: 1 warning treated as errors (--werror); {out} is left as it was")
        assert out.read_text() == "old"
    result = run("--werror", header, cwd=tmp_path)
    assert (result.returncode, result.stdout) == (1, "")
    # A warning that is off does not fail the run.
    assert run("--werror", "-Wno-missing-type", "-o", out, header, cwd=tmp_path).returncode == 0


def test_unknown_warning_is_a_usage_error(tmp_path):
    header = write_header(tmp_path, "missing-type")
    result = run("-Wno-such-thing", header, cwd=tmp_path)
    assert (result.returncode, result.stderr) == (
        2, "nibwell: error: unknown warning -Wno-such-thing\n")


# Each switch line runs over a header with one missing-type warning: is it printed, and does it
# fail the run (with the switch named)?
@pytest.mark.parametrize("switches, printed, failed_by", [
    (["-Wno-missing-type", "-Wall"], True, None),
    (["-Werror=missing-type"], True, "-Werror=missing-type"),
    # -Werror=NAME also turns NAME on.
    (["-Wno-missing-type", "-Werror=missing-type"], True, "-Werror=missing-type"),
    # Only the warnings named are errors.
    (["-Werror=duplicate-tag"], True, None),
    (["--werror", "-Wno-error=missing-type"], True, None),
    (["-Werror=missing-type", "-Wno-error=missing-type"], True, None),
    (["-Werror", "-Wno-error"], True, None),
    (["-Werror=missing-type", "-Wno-missing-type"], False, None),
])
def test_warning_switches(tmp_path, switches, printed, failed_by):
    header = write_header(tmp_path, "missing-type")
    result = run(*switches, "-o", "out.i", header, cwd=tmp_path)
    assert ("[-Wmissing-type]" in result.stderr) == printed
    if failed_by is None:
        assert result.returncode == 0
    else:
        assert result.returncode == 1
        assert result.stderr.splitlines()[-1] == (
            f"nibwell: error: 1 warning treated as errors ({failed_by}); out.i is left as it was")
        assert not (tmp_path / "out.i").exists()


@pytest.mark.parametrize("switch", ["-Werror=such-thing", "-Wno-error=such-thing"])
def test_unknown_warning_in_an_error_switch_is_a_usage_error(tmp_path, switch):
    result = run(switch, write_header(tmp_path, "missing-type"), cwd=tmp_path)
    assert (result.returncode, result.stderr) == (2, f"nibwell: error: unknown warning {switch}\n")


def test_help_lists_every_warning_with_one_line_each():
    diagnostics = (Path(__file__).resolve().parents[2] / "docs" / "diagnostics.md").read_text()
    names = re.findall(r"^\| `([a-z-]+)` \|", diagnostics, flags=re.MULTILINE)
    help_text = run("--help", cwd="/").stdout
    listed = help_text.split("\nWarnings:\n")[1].rstrip("\n").splitlines()
    assert [line.split()[0] for line in listed] == [f"-W{name}" for name in names]
    assert all(len(line.split()) > 3 for line in listed)
