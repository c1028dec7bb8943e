"""--comments: which comments the command reads. Doxygen comments are read only when asked for,
each with the declaration after it; the stub and the checks see the same records."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

PROGRAM = os.environ.get("NIBWELL_PROGRAM", "nibwell")

DOXYGEN_HEADER = """\
namespace geo {
/// Area of a square.
/// @param side its side
double area(double side);
}
"""

NIBWELL_HEADER = """\
/*!
 * @function{perimeter} @type{double}
 * @brief Perimeter.
 */
double perimeter();
"""


def run(*arguments, header, cwd):
    (cwd / "shapes.h").write_text(header)
    return subprocess.run([PROGRAM, *arguments, "shapes.h"], cwd=cwd, capture_output=True,
                          text=True, check=False)


def directives_of(text):
    """The targets of the directives of an interface file, in order."""
    lines = text.splitlines()
    return [lines[i + 1] for i, line in enumerate(lines) if line.endswith('%feature("docstring")')]


@pytest.mark.parametrize("comments, header, targets", [
    # nibwell's own tags alone by default: a header documented for Doxygen gives nothing.
    ((), DOXYGEN_HEADER, []),
    (("--comments", "nibwell"), DOXYGEN_HEADER, []),
    (("--comments", "doxygen"), DOXYGEN_HEADER, ["geo::area"]),
    # The Doxygen dialect alone skips nibwell's comments; both reads each by its own reader.
    (("--comments", "doxygen"), NIBWELL_HEADER + DOXYGEN_HEADER, ["geo::area"]),
    (("--comments", "both"), NIBWELL_HEADER + DOXYGEN_HEADER, ["perimeter", "geo::area"]),
])
def test_the_dialect_chooses_the_comments_read(workspace, comments, header, targets):
    result = run(*comments, "-o", "-", header=header, cwd=workspace)
    assert (result.returncode, result.stderr) == (0, "")
    assert directives_of(result.stdout) == targets


@pytest.mark.parametrize("header, targets", [
    # Only a comment before a function or class documents; the others are skipped quietly.
    ("/// A count.\nint counter = 0;\n/// A colour.\nenum class Colour { red, ///< red\n"
     "  green };\n/// f\nvoid f();\n", ["f"]),
    # A comment in a function body documents nothing, nor does a member's trailing "///<".
    ("/** Runs. */\ninline void run() {\n  /// step\n  int step();\n}\n"
     "struct S {\n  int x; ///< the x\n  /// Gets.\n  int get() const;\n};\n", ["run", "S::get"]),
    # Nested classes are named through their outer class; a template head is no hindrance.
    ("namespace n {\n/// Outer.\ntemplate <class T>\nclass Outer {\n public:\n"
     "  /// Inner.\n  struct Inner {\n    /// Deep.\n    void deep();\n  };\n};\n}\n",
     ["n::Outer::Inner::deep", "n::Outer::Inner", "n::Outer"]),
    # A member comment after a one-line declaration documents it; after data, nothing.
    ("struct S {\n  int size() const; ///< The size.\n  int x; ///< The x.\n"
     "  void clear(); //!< Empties.\n};\n", ["S::size", "S::clear"]),
    # Rulers and empty comments open nothing.
    ("/****************/\n//////////////////\n/**/\nvoid g();\n", []),
    # A constant whose initialiser calls a function is no function; a member defined out of its
    # class was documented in it.
    ("/// A box.\nstruct B {\n  /// The least.\n  static constexpr int least = int(~0u / 2);\n"
     "  /// Size.\n  int size() const;\n};\n/// Size, defined.\ninline int B::size() const {\n"
     "  return 1;\n}\n", ["B", "B::size"]),
])
def test_a_comment_documents_the_declaration_after_it(workspace, header, targets):
    result = run("--comments", "doxygen", "-o", "-", header=header, cwd=workspace)
    assert result.returncode == 0, result.stderr
    assert sorted(directives_of(result.stdout)) == sorted(targets)


def test_code_blocks_keep_their_shape_without_decoration(workspace):
    header = ("/**\n * Runs.\n * @code\n * if (x) {\n *     go();\n * }\n * @endcode\n */\n"
              "void run(int x);\n"
              "/*!\n   Unstarred text.\n   @code\n     indented\n   @endcode\n*/\nvoid walk();\n")
    result = run("--comments", "doxygen", "-o", "-", header=header, cwd=workspace)
    assert '"        if (x) {\\n"\n"            go();\\n"\n"        }"' in result.stdout
    assert '"    Unstarred text.\\n"\n"    \\n"\n"        indented"' in result.stdout


def test_template_parameters_are_left_out(workspace):
    header = ("/// Picks one.\n/// @tparam T the type\n///   of the value\n"
              "/// @param value the value\ntemplate <typename T>\nT pick(T value);\n")
    result = run("--comments", "doxygen", "-o", "-", header=header, cwd=workspace)
    assert "pick" in result.stdout and "the value" in result.stdout
    assert "the type" not in result.stdout and "of the value" not in result.stdout


# Each warning by the first line of its report: later lines may show the source.
@pytest.mark.parametrize("header, first_lines", [
    ("/// Logs.\n/// @frobnicate me\n/// Uses \\foo here.\nvoid log();\n",
     ["shapes.h:2:5: warning: unknown command '@frobnicate': the docstring keeps the words after "
      "it as text [-Wunknown-command]",
      "shapes.h:3:10: warning: unknown command '\\foo': the docstring keeps the words after it "
      "as text [-Wunknown-command]"]),
    ("/**\n * Moves.\n * @param dx the step\n */\nvoid move(int x);\n",
     ["shapes.h:3:4: warning: the declaration of 'move' has no parameter 'dx': the docstring "
      "documents a parameter that does not exist [-Wparam-mismatch]"]),
])
def test_warnings_name_what_the_docstring_loses(workspace, header, first_lines):
    result = run("--comments", "doxygen", "-o", "out.i", header=header, cwd=workspace)
    assert result.returncode == 0
    reported = [line for line in result.stderr.splitlines() if ": warning: " in line]
    assert reported == first_lines


def test_a_file_comment_documents_nothing_and_known_commands_say_nothing(workspace):
    # A header's usual opening comment, a member group and the commands of Doxygen's pages: no
    # warning, and no text on the class after them.
    header = ("/**\n * @file shapes.h\n * @brief The shapes.\n * @author Jane\n * @date 2020\n"
              " * @copyright MIT\n */\n#pragma once\n\nclass A {\n public:\n"
              "  /** @name Sizes */\n  ///@{\n  /// The size.\n  /// @todo faster\n"
              "  /// @invariant never negative\n  /// @relates A\n  int size() const;\n"
              "  ///@}\n};\n")
    result = run("--comments", "doxygen", "-o", "-", header=header, cwd=workspace)
    assert (result.returncode, result.stderr) == (0, "")
    assert directives_of(result.stdout) == ["A::size"]
    assert '"    To do: faster"' in result.stdout
    assert '"    Invariant: never negative"' in result.stdout
    assert "The shapes" not in result.stdout and "Jane" not in result.stdout


def doxygen_stub(header, workspace):
    result = run("--comments", "doxygen", "--stubs", "-", header=header, cwd=workspace)
    assert result.returncode == 0, result.stderr
    return result.stdout


def test_the_stub_takes_the_doxygen_records(workspace):
    header = ("namespace geo {\n/// A box.\nclass Box {\n public:\n  /// Makes one.\n"
              "  /// @param side its side\n  explicit Box(double side = 1.0);\n"
              "  /// Its volume.\n  double volume() const;\n private:\n  /// Hidden.\n"
              "  void hidden();\n};\n}\n")
    stub = doxygen_stub(header, workspace)
    assert "class Box:" in stub
    assert "def __init__(self, side: float = ...) -> None:" in stub
    assert "def volume(self) -> float:" in stub
    assert "hidden" not in stub


def test_the_stub_holds_each_declaration_once_as_the_module_does(workspace):
    # The reader's factory has no comment of its own, the writer's has: the module holds one
    # class of a name. Macros around the return type are no part of it.
    header = (
        "namespace j {\n/// Reads.\nclass Reader {\n public:\n"
        "  class API Factory {\n   public:\n    /// Makes one.\n    int make() const;\n  };\n"
        "  int size() const; ///< The size.\n"
        "  /// The least.\n  static constexpr int least = int(~0u / 2);\n};\n"
        "/// Uses one.\nvoid use(const Writer& w, Writer const *p);\n"
        "/// Writes.\ntemplate <typename T>\nclass Writer {\n public:\n"
        "  /// The writer's factory.\n"
        "  class API Factory {\n   public:\n    /// Makes a writer.\n    Writer* make() const;\n"
        "  };\n};\n"
        "/// Ends.\nAPI_NORETURN void fail();\n/// Checks.\nbool API ok(const Writer& w);\n"
        "/// Size, defined.\ninline int Reader::size() const { return 0; }\n}\n")
    stub = doxygen_stub(header, workspace)
    assert stub.count("class Factory:") == 1 and "The writer's factory." in stub
    assert stub.count("def size(") == 1 and "def size(self) -> int:" in stub
    assert "    least: int\n" in stub and "def least" not in stub
    assert "def fail() -> None:" in stub and '"""fail()->None' in stub
    # A class is a type before its comment comes, in any form a parameter takes it.
    assert "def ok(w: Writer) -> bool:" in stub and "def use(w: Writer, p: Writer) -> None:" in stub


BENCH = Path(__file__).resolve().parents[2] / "bench"


@pytest.mark.parametrize("style", ["default", "sphinx"])
def test_the_same_text_in_either_dialect_gives_the_same_outputs(workspace, style):
    """The benchmark's synthetic header and its rewriting in Doxygen's syntax (which drops the
    lines that repeat the declarations) give the same interface file and stub, byte for byte."""
    subprocess.run([sys.executable, BENCH / "generate_header.py", "--size-mb", "0.1",
                    "--output-dir", workspace, "--name", "tags.h"], check=True)
    subprocess.run([sys.executable, BENCH / "doxygen_form.py", workspace / "tags.h",
                    workspace / "doxygen.h"], check=True)
    outputs = {}
    for header, comments in (("tags.h", "nibwell"), ("doxygen.h", "doxygen")):
        subprocess.run([PROGRAM, "--comments", comments, "--style", style, "-w",
                        "-o", f"{header}.i", "--stubs", f"{header}.pyi", header],
                       cwd=workspace, check=True)
        outputs[comments] = [(workspace / f"{header}.{suffix}").read_bytes()
                             for suffix in ("i", "pyi")]
    assert outputs["doxygen"] == outputs["nibwell"]


def test_html_tags_are_markup_in_any_case_and_links_keep_their_text(workspace):
    header = ('/// See <a href="https://example.org">the site</a>, <B>this</B> and <Tt>x</tT>.\n'
              'void f();\n')
    result = run("--comments", "doxygen", "--style", "sphinx", "-o", "-", header=header,
                 cwd=workspace)
    assert '"See the site, **this** and ``x``."' in result.stdout
