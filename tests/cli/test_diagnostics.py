"""Warnings: one small header per kind, the exact text printed (each warning's line, the source
line with a caret under the place, suggestions and notes), the switches that set them, colour,
and the JSON and SARIF documents."""

import json
import os
import pty
import re
import select
import subprocess
import urllib.parse
from pathlib import Path

import pytest

PROGRAM = os.environ.get("NIBWELL_PROGRAM", "nibwell")
EXAMPLES = Path(__file__).resolve().parents[2] / "examples"

# The expected text of each warning name's header: a line that starts with LINE:COLUMN is
# preceded by the header's name.
CASES = {
    "missing-example": (
        "/*!\n * @function{f} @type{int}\n * @PythonExample{typo.py}\n */\nint f();\n",
        """\
3:4: warning: example file './typo.py' does not exist: its Example section will be empty [-Wmissing-example]
    3 |  * @PythonExample{typo.py}
      |    ^~~~~~~~~~~~~~
""",
    ),
    "missing-type": (
        "/*!\n * @function{f}\n * @param x the x\n * @param y the y\n * @type{int}\n */\n"
        "void f(int x, int y);\n",
        """\
3:4: warning: parameter 'x' has no @type line after its description: the docstring shows it without a type [-Wmissing-type]
    3 |  * @param x the x
      |    ^~~~~~~~
7:6: note: the declaration gives 'x' the type 'int': write @type{int} on the line after its description
    7 | void f(int x, int y);
      |      ^
""",
    ),
    "unmapped-type": (
        "/*!\n * @function{f} @type{Widget}\n * @param w the widget\n * @type{const Widget&}\n */\n"
        "Widget f(const Widget& w);\n",
        """\
2:17: warning: return type 'Widget' is not in the function type table: the signature shows the C++ type [-Wunmapped-type]
    2 |  * @function{f} @type{Widget}
      |                 ^~~~~
4:4: warning: parameter type 'const Widget&' is not in the parameter type table: the docstring shows the C++ type [-Wunmapped-type]
    4 |  * @type{const Widget&}
      |    ^~~~~
""",
    ),
    "early-class-end": (
        "/*!\n * @class Shape\n */\nclass Shape {\n  enum Kind { round, square };\n"
        "  /*!\n   * @function{area} @type{double}\n   */\n  double area();\n",
        """\
5:29: warning: this "};" closes a nested block, and the header ends before the one of class 'Shape': the class takes the rest of the header [-Wearly-class-end]
    5 |   enum Kind { round, square };
      |                             ^~
""",
    ),
    "text-dropped": (
        "/*!\n * @function{f}\n * @brief Ask for help.\n * Mail support@example.com.\n"
        " * @see g\n * @retrun nothing\n */\nvoid f();\n",
        """\
4:4: warning: 'Mail support@example.com.' belongs to no section: the line is left out of the docstring [-Wtext-dropped]
    4 |  * Mail support@example.com.
      |    ^~~~~~~~~~~~~~~~~~~~~~~~~
5:4: warning: '@see g' belongs to no section: the line is left out of the docstring [-Wtext-dropped]
    5 |  * @see g
      |    ^~~~~~
5:4: note: '@see' is not a tag: the tags are @param, @brief, @note, @return, @PythonExample, @CppExample, @type, @class, @function, @NibwellIgnore
    5 |  * @see g
      |    ^~~~
6:4: warning: '@retrun nothing' belongs to no section: the line is left out of the docstring [-Wtext-dropped]
    6 |  * @retrun nothing
      |    ^~~~~~~~~~~~~~~
6:4: note: did you mean '@return'?
    6 |  * @retrun nothing
      |    ^~~~~~~
      |    @return
""",
    ),
    "missing-name": (
        "/*!\n * @function @type{int}\n */\n/*!\n * @class\n */\nclass X {};\n",
        """\
2:4: warning: function comment without a name: no docstring is written for it [-Wmissing-name]
    2 |  * @function @type{int}
      |    ^~~~~~~~~
5:4: warning: class comment without a name: no docstring is written for it [-Wmissing-name]
    5 |  * @class
      |    ^~~~~~
""",
    ),
    "invalid-target": (
        "/*!\n * @class Shape : public Base\n */\nclass Shape : public Base {};\n",
        """\
2:4: warning: 'Shape : public Base' is not a name SWIG can document: write the class name alone; no docstring is written for it [-Winvalid-target]
    2 |  * @class Shape : public Base
      |    ^~~~~~
""",
    ),
    "class-description-replaced": (
        "/*!\n * @class Shape\n * @brief A shape.\n */\nclass Shape {\n"
        "  /*!\n   * @brief The count.\n   */\n  int count;\n};\n",
        """\
7:6: warning: @brief outside a method comment replaces the description of class 'Shape' [-Wclass-description-replaced]
    7 |    * @brief The count.
      |      ^~~~~~
""",
    ),
    "duplicate-tag": (
        "/*!\n * @function{f} @type{int}\n * @brief First.\n * @return one\n"
        " * @brief Second.\n * @return two\n */\nint f();\n",
        """\
5:4: warning: a second @brief in this comment replaces the description [-Wduplicate-tag]
    5 |  * @brief Second.
      |    ^~~~~~
6:4: warning: a second @return in this comment replaces the Returns section [-Wduplicate-tag]
    6 |  * @return two
      |    ^~~~~~~
""",
    ),
    "unterminated-comment": (
        "/*!\n * @function{f}\n * @brief Never closed.\n",
        """\
1:1: warning: the header ends inside this comment: the docstring of 'f' keeps what was read, without its signature [-Wunterminated-comment]
    1 | /*!
      | ^~~
""",
    ),
    "unread-comment": (
        "/**\n * @function{f} @type{int}\n */\nint f();\n"
        "  /// @class Shape\nclass Shape {};\n/** An ordinary comment. */\n",
        """\
1:1: warning: a comment that opens with "/**" is not read: open it with "/*!" for its @function to be documented [-Wunread-comment]
    1 | /**
      | ^~~
5:3: warning: a comment that opens with "///" is not read: open it with "/*!" for its @class to be documented [-Wunread-comment]
    5 |   /// @class Shape
      |   ^~~
""",
    ),
    "carriage-return-lines": (
        "/*!\r * @function{f} @type{int}\r */\rint f();\r",
        """\
1:1: warning: the lines of this header end in a carriage return alone: nibwell reads lines by their line feeds, so it reads no comment in it [-Wcarriage-return-lines]
    1 | /*!<U+000D> * @function{f} @type{int}<U+000D> */<U+000D>int f();
      | ^
""",
    ),
    # The comment and the declaration after it drift apart.
    "name-mismatch": (
        "/*!\n * @function{area} @type{double}\n * @brief Area.\n */\n"
        "int perimeter(int w, int h);\n",
        """\
2:4: warning: @function{area} is followed by the declaration of 'perimeter': SWIG attaches this docstring to 'area', not to 'perimeter' [-Wname-mismatch]
    2 |  * @function{area} @type{double}
      |    ^~~~~~~~~
5:5: note: 'perimeter' is declared here
    5 | int perimeter(int w, int h);
      |     ^~~~~~~~~
""",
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
        "  int f(int, int y);\n};\n"
        "/*!\n * @function{area} @type{double}\n * @param widht the width\n * @type{double}\n"
        " * @param height the height\n * @type{double}\n */\n"
        "double area(double width, double height);\n",
        """\
2:4: warning: parameter 'y' of the declaration of 'scale' has no @param: the docstring leaves it out [-Wparam-mismatch]
    2 |  * @function{scale}
      |    ^~~~~~~~~
8:6: note: 'scale' is declared here
    8 | void scale(double x,
      |      ^~~~~
5:4: warning: the declaration of 'scale' has no parameter 'z': the docstring documents a parameter that does not exist [-Wparam-mismatch]
    5 |  * @param z the z
      |    ^~~~~~~~
8:6: note: 'scale' is declared here
    8 | void scale(double x,
      |      ^~~~~
14:4: warning: parameter 'a' is documented out of the declaration's order: 'swap' takes its parameters in another order [-Wparam-mismatch]
   14 |  * @param a the a
      |    ^~~~~~~~
17:1: note: 'swap' is declared here
   17 | template <typename T>
      | ^
20:4: warning: parameter 1 of the declaration of 'load' has no name: no @param can document it, and the docstring and the stub call it 'arg1' [-Wparam-mismatch]
   20 |  * @function{load} @type{int}
      |    ^~~~~~~~~
22:5: note: 'load' is declared here
   22 | int load(FILE*);
      |     ^~~~
29:6: warning: parameter 1 of the declaration of 'f' has no name: no @param can document it, and the docstring and the stub call it 'arg2' [-Wparam-mismatch]
   29 |    * @function{f} @type{int}
      |      ^~~~~~~~~
33:7: note: 'f' is declared here
   33 |   int f(int, int y);
      |       ^
36:4: warning: parameter 'width' of the declaration of 'area' has no @param: the docstring leaves it out [-Wparam-mismatch]
   36 |  * @function{area} @type{double}
      |    ^~~~~~~~~
42:8: note: 'area' is declared here
   42 | double area(double width, double height);
      |        ^~~~
37:4: warning: the declaration of 'area' has no parameter 'widht': the docstring documents a parameter that does not exist [-Wparam-mismatch]
   37 |  * @param widht the width
      |    ^~~~~~~~~~~~
37:11: note: did you mean 'width'?
   37 |  * @param widht the width
      |           ^~~~~
      |           width
42:8: note: 'area' is declared here
   42 | double area(double width, double height);
      |        ^~~~
""",
    ),
    "const-mismatch": (
        "/*!\n * @class Shape\n */\nclass Shape {\n public:\n"
        "  /*!\n   * @function{area} @type{double} @const\n   */\n  double area();\n"
        "  /*!\n   * @function{width} @type{double}\n   */\n"
        "  virtual double width() const override;\n};\n",
        """\
7:36: warning: @const says 'area' is const, but its declaration is not: the C++ signature is wrong [-Wconst-mismatch]
    7 |    * @function{area} @type{double} @const
      |                                    ^~~~~~
9:10: note: 'area' is declared here
    9 |   double area();
      |          ^~~~
11:6: warning: the declaration of 'width' is const, but the comment has no @const: the C++ signature is wrong [-Wconst-mismatch]
   11 |    * @function{width} @type{double}
      |      ^~~~~~~~~
13:18: note: 'width' is declared here
   13 |   virtual double width() const override;
      |                  ^~~~~
""",
    ),
    "duplicate-param": (
        "/*!\n * @function{f}\n * @param a the a\n * @type{int}\n * @param a again\n"
        " * @type{int}\n */\nvoid f(int a);\n",
        """\
5:4: warning: parameter 'a' is documented a second time: the docstring lists it twice [-Wduplicate-param]
    5 |  * @param a again
      |    ^~~~~~~~
3:4: note: it is first documented here
    3 |  * @param a the a
      |    ^~~~~~~~
""",
    ),
    "missing-declaration": (
        "/*!\n * @function{f}\n */\n#define f() 1\n",
        """\
1:1: warning: no function declaration follows the comment of 'f': nothing checks its name and parameters, and SWIG attaches the docstring by name alone [-Wmissing-declaration]
    1 | /*!
      | ^~~
""",
    ),
    # Once per comment, at its first such byte (\udce9 is written as the Latin-1 byte \xe9);
    # the code outside the comments is not their text.
    "escaped-bytes": (
        "/*!\n * @function{greet}\n * @brief Says caf\udce9\n * and \0.\n */\nvoid greet();\n"
        "const char* kName = \"caf\udce9\";\n"
        "/*!\n * @class Shape\n * @brief A sh\udce9pe. */\nclass Shape {\n"
        "  const char* label = \"\udce9\";\n};\n",
        """\
3:19: warning: this comment holds a NUL byte or a byte that is not UTF-8 (\\xe9): such bytes are written as \\xHH escapes [-Wescaped-bytes]
    3 |  * @brief Says caf<E9>
      |                   ^~~~
10:15: warning: this comment holds a NUL byte or a byte that is not UTF-8 (\\xe9): such bytes are written as \\xHH escapes [-Wescaped-bytes]
   10 |  * @brief A sh<E9>pe. */
      |               ^~~~
""",
    ),
    # The Doxygen dialect (see OPTIONS): "\throw" is a known command, "@@" an escaped "@".
    "unknown-command": (
        "/// Logs.\n/// @credit me, then @credit you\n"
        "/// @return zero \\foo, @@note \\throw E when it fails\nint log();\n",
        """\
2:5: warning: unknown command '@credit': the docstring keeps the words after it as text [-Wunknown-command]
    2 | /// @credit me, then @credit you
      |     ^~~~~~~
2:22: warning: unknown command '@credit': the docstring keeps the words after it as text [-Wunknown-command]
    2 | /// @credit me, then @credit you
      |                      ^~~~~~~
3:18: warning: unknown command '\\foo': the docstring keeps the words after it as text [-Wunknown-command]
    3 | /// @return zero \\foo, @@note \\throw E when it fails
      |                  ^~~~
""",
    ),
}

# The options of the warnings whose headers are read with more than the defaults.
OPTIONS = {"unknown-command": ("--comments", "doxygen")}


def run(*arguments, cwd):
    return subprocess.run([PROGRAM, *map(str, arguments)], cwd=cwd, capture_output=True,
                          text=True, check=False)


def expected_text(name, header):
    return re.sub(r"^(?=\d+:\d+: )", header + ":", CASES[name][1], flags=re.MULTILINE)


def write_header(directory, name):
    (directory / f"{name}.h").write_text(CASES[name][0], encoding="utf-8", errors="surrogateescape")
    return f"{name}.h"


@pytest.mark.parametrize("name", CASES)
def test_each_warning_is_reported_where_it_happens(tmp_path, name):
    header = write_header(tmp_path, name)
    options = OPTIONS.get(name, ())
    result = run(*options, "-o", "out.i", header, cwd=tmp_path)
    assert result.returncode == 0
    assert result.stderr == expected_text(name, header)
    # Warnings never change what is written.
    quiet = run(*options, "-w", "-o", "quiet.i", header, cwd=tmp_path)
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
    assert result.stderr == expected_text("duplicate-tag", header)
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


# The lines under a warning show the header as a terminal can show it safely: a tab as spaces, a
# control character (an escape that would steer the terminal) and a byte outside UTF-8 as a
# visible code, and the caret counts a character of several bytes as one column.
QUOTED = {
    "tab, escape, UTF-8 and a stray byte": (
        b"/*!\n * @function{f}\n *\t\xc3\xa9 @see \x1b[2J\xff\n */\nvoid f();\n",
        ["    3 |  *      \xe9 @see <U+001B>[2J<FF>",
         "      |         ^~~~~~~~~~~~~~~~~~~~~~",
         "    3 |  *      \xe9 @see <U+001B>[2J<FF>",
         "      |                           ^~~~"],
    ),
    # A header whose lines end in a carriage return alone is one line: it is cut.
    "a line of 800 bytes": (
        b"/*!\r * @function{f}\r" + b" * @brief abcdefgh\r" * 40,
        ["    1 | /*!<U+000D> * @function{f}<U+000D>" + " * @brief abcdefgh<U+000D>" * 12
         + " * @brie ...",
         "      | ^"],
    ),
}


@pytest.mark.parametrize("header, quoted", QUOTED.values(), ids=QUOTED)
def test_quoted_lines_are_shown_safely(tmp_path, header, quoted):
    (tmp_path / "q.h").write_bytes(header)
    result = subprocess.run([PROGRAM, "-o", "out.i", "q.h"], cwd=tmp_path, capture_output=True,
                            check=False)
    quoted_lines = [line for line in result.stderr.splitlines() if b" | " in line]
    assert quoted_lines == [line.encode() for line in quoted]


# GCC's colours: the place bold, "warning:" and the switch bold magenta, "note:" bold cyan, the
# caret bold green and a suggestion green.
COLOURED = (
    "\33[01m\33[Kc.h:3:4:\33[m\33[K \33[01;35m\33[Kwarning: \33[m\33[K'@retrun x' belongs to no "
    "section: the line is left out of the docstring [\33[01;35m\33[K-Wtext-dropped\33[m\33[K]\n"
    "    3 |  * @retrun x\n"
    "      |    \33[01;32m\33[K^~~~~~~~~\33[m\33[K\n"
    "\33[01m\33[Kc.h:3:4:\33[m\33[K \33[01;36m\33[Knote: \33[m\33[Kdid you mean '@return'?\n"
    "    3 |  * @retrun x\n"
    "      |    \33[01;32m\33[K^~~~~~~\33[m\33[K\n"
    "      |    \33[32m\33[K@return\33[m\33[K\n")
PLAIN = re.sub("\33\\[[0-9;]*m\33\\[K", "", COLOURED)


def run_on_terminal(*arguments, cwd, env):
    """Runs the command with standard error on a pseudo-terminal; returns what it printed."""
    leader, follower = pty.openpty()
    with subprocess.Popen([PROGRAM, *arguments], cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                          stderr=follower) as process:
        os.close(follower)
        process.wait(timeout=60)
    printed = b""
    while select.select([leader], [], [], 0)[0]:
        try:
            chunk = os.read(leader, 65536)
        except OSError:  # the terminal is closed once everything was read
            break
        if not chunk:
            break
        printed += chunk
    os.close(leader)
    return printed.decode().replace("\r\n", "\n")


@pytest.mark.parametrize("when, environment, coloured", [
    ("always", {}, True),
    ("never", {}, False),
    ("auto", {}, True),
    ("auto", {"NO_COLOR": "1"}, False),
    # An empty NO_COLOR asks for nothing.
    ("auto", {"NO_COLOR": ""}, True),
    ("auto", {"TERM": "dumb"}, False),
])
def test_colour_on_a_terminal(tmp_path, when, environment, coloured):
    (tmp_path / "c.h").write_text("/*!\n * @function{f}\n * @retrun x\n */\nvoid f();\n")
    env = {key: value for key, value in os.environ.items() if key not in ("NO_COLOR", "TERM")}
    env.update({"TERM": "xterm"}, **environment)
    printed = run_on_terminal(f"--color={when}", "-o", "out.i", "c.h", cwd=tmp_path, env=env)
    assert printed == (COLOURED if coloured else PLAIN)


def test_colour_auto_is_off_in_a_pipe_and_always_is_not(tmp_path):
    (tmp_path / "c.h").write_text("/*!\n * @function{f}\n * @retrun x\n */\nvoid f();\n")
    assert run("-o", "out.i", "c.h", cwd=tmp_path).stderr == PLAIN
    assert run("--color=always", "-o", "out.i", "c.h", cwd=tmp_path).stderr == COLOURED
    result = run("--color=sometimes", "c.h", cwd=tmp_path)
    assert result.returncode == 2 and "--color" in result.stderr


# A header with a misspelt parameter (a note with a suggestion), a parameter whose name is not
# ASCII (SARIF counts columns in characters) and a missing type.
MACHINE_HEADER = (
    "/*!\n * @function{area} @type{double}\n * @param widht the width\n * @type{double}\n"
    " * @param caf\u00e9 the caf\u00e9\n */\ndouble area(double width, int caf\u00e9);\n")


def first_lines(text):
    """(line, column, message, option) of each warning line of the text form."""
    return [(int(m[1]), int(m[2]), m[3], m[4]) for m in re.finditer(
        r"^m\.h:(\d+):(\d+): warning: (.*) \[(-W[a-z-]+)\]$", text, flags=re.MULTILINE)]


def test_json_gives_each_warning_with_its_notes_and_suggestions(tmp_path):
    (tmp_path / "m.h").write_text(MACHINE_HEADER)
    text = run("-o", "text.i", "m.h", cwd=tmp_path).stderr
    result = run("--diagnostics-format=json", "-Werror=missing-type", "-o", "out.i", "m.h",
                 cwd=tmp_path)
    # The document is all there is on standard error, also when warnings fail the run.
    assert result.returncode == 1 and not (tmp_path / "out.i").exists()
    entries = json.loads(result.stderr)
    assert [(e["locations"][0]["caret"]["line"], e["locations"][0]["caret"]["column"],
             e["message"], e["option"]) for e in entries] == first_lines(text)
    assert {e["locations"][0]["caret"]["file"] for e in entries} == {"m.h"}
    assert [e["kind"] for e in entries].count("error") == 1
    misspelt = next(e for e in entries if "'widht'" in e["message"])
    assert misspelt["locations"][0]["finish"] == {"file": "m.h", "line": 3, "column": 15}
    suggestion, declaration = misspelt["children"]
    assert suggestion["message"] == "did you mean 'width'?"
    assert suggestion["fixits"] == [{"start": {"file": "m.h", "line": 3, "column": 11},
                                     "next": {"file": "m.h", "line": 3, "column": 16},
                                     "string": "width"}]
    assert declaration["message"] == "'area' is declared here"
    assert declaration["locations"][0]["caret"] == {"file": "m.h", "line": 7, "column": 8}


def check_sarif(log):
    """What code-scanning services require of a SARIF 2.1.0 log, and that its parts agree."""
    assert log["version"] == "2.1.0"
    assert log["$schema"].endswith("/sarif-schema-2.1.0.json")
    (sarif_run,) = log["runs"]
    driver = sarif_run["tool"]["driver"]
    assert driver["name"] == "nibwell" and driver["version"]
    rules = [rule["id"] for rule in driver["rules"]]
    assert len(set(rules)) == len(rules)
    assert all(rule["shortDescription"]["text"] for rule in driver["rules"])
    assert sarif_run["columnKind"] in ("unicodeCodePoints", "utf16CodeUnits")
    for result in sarif_run["results"]:
        assert rules[result["ruleIndex"]] == result["ruleId"]
        assert result["level"] in ("none", "note", "warning", "error")
        assert result["message"]["text"]
        places = [location["physicalLocation"] for location in result["locations"]]
        places += [location["physicalLocation"] for location in result.get("relatedLocations", [])]
        places += [{"artifactLocation": change["artifactLocation"],
                    "region": replacement["deletedRegion"]}
                   for fix in result.get("fixes", []) for change in fix["artifactChanges"]
                   for replacement in change["replacements"]]
        for place in places:
            uri = place["artifactLocation"]["uri"]
            assert uri and urllib.parse.quote(urllib.parse.unquote(uri), safe="/:~") == uri
            region = place["region"]
            assert region["startLine"] >= 1
            assert 1 <= region["startColumn"] < region["endColumn"]
        assert all(r["message"]["text"] for r in result.get("relatedLocations", []))


def test_sarif_log_holds_what_code_scanning_reads(tmp_path):
    (tmp_path / "m.h").write_text(MACHINE_HEADER)
    (tmp_path / "my dir").mkdir()
    (tmp_path / "my dir" / "m.h").write_text(MACHINE_HEADER)
    result = run("--diagnostics-format=sarif", "-Werror=missing-type", "m.h", "my dir/m.h",
                 tmp_path / "m.h", cwd=tmp_path)
    assert result.returncode == 1
    log = json.loads(result.stderr)
    check_sarif(log)
    results = log["runs"][0]["results"]
    assert {r["locations"][0]["physicalLocation"]["artifactLocation"]["uri"]
            for r in results} == {"m.h", "my%20dir/m.h", "file://" + str(tmp_path / "m.h")}
    first = [r for r in results
             if r["locations"][0]["physicalLocation"]["artifactLocation"]["uri"] == "m.h"]
    assert [(r["ruleId"], r["level"], r["locations"][0]["physicalLocation"]["region"])
            for r in first] == [
        ("param-mismatch", "warning", {"startLine": 2, "startColumn": 4, "endColumn": 13}),
        ("param-mismatch", "warning", {"startLine": 2, "startColumn": 4, "endColumn": 13}),
        ("param-mismatch", "warning", {"startLine": 3, "startColumn": 4, "endColumn": 16}),
        # "@param café" is 12 bytes and 11 characters.
        ("missing-type", "error", {"startLine": 5, "startColumn": 4, "endColumn": 15}),
        ("param-mismatch", "warning", {"startLine": 5, "startColumn": 4, "endColumn": 15}),
    ]
    (fix,) = first[2]["fixes"]
    assert fix["artifactChanges"][0]["replacements"] == [
        {"deletedRegion": {"startLine": 3, "startColumn": 11, "endColumn": 16},
         "insertedContent": {"text": "width"}}]
    assert [r["message"]["text"] for r in first[2]["relatedLocations"]] == [
        "did you mean 'width'?", "'area' is declared here"]
