"""Where the command's headers come from and where its stub goes: standard input, pipes,
directories, `--stubs -`, and the classes of the run as types of their own name."""

import os
import re
import subprocess
import threading

import pytest

from test_command import PROGRAM

# One warning, so that the name the header goes by shows.
HEADER = "/*!\n * @function{f}\n * @param x the x\n */\nvoid f(int x);\n"
DIRECTIVE = ('%feature("docstring")\nf\n"f(x)\\n"\n"\\nParameters\\n"\n'
             '"--------------------\\n"\n"x\\n"\n"    the x"\n"\\n"\n;')
# The warning quotes its lines from the bytes read, wherever they came from.
WARNING = """\
{name}:3:4: warning: parameter 'x' has no @type line after its description: the docstring \
shows it without a type [-Wmissing-type]
    3 |  * @param x the x
      |    ^~~~~~~~
{name}:5:6: note: the declaration gives 'x' the type 'int': write @type{{int}} on the line after \
its description
    5 | void f(int x);
      |      ^
"""


def command(*arguments, cwd, **options):
    return subprocess.run([PROGRAM, *map(str, arguments)], cwd=cwd, capture_output=True,
                          text=True, check=False, timeout=60, **options)


def from_standard_input(directory, argument):
    return command(argument, cwd=directory, input=HEADER)


def from_descriptor(directory):
    """As bash passes <(...): a pipe at /dev/fd/N."""
    read_end, write_end = os.pipe()
    os.write(write_end, HEADER.encode())
    os.close(write_end)
    try:
        return command(f"/dev/fd/{read_end}", cwd=directory, pass_fds=(read_end,)), \
            f"/dev/fd/{read_end}"
    finally:
        os.close(read_end)


def from_fifo(directory):
    os.mkfifo(directory / "fifo.h")

    def write():
        with open(directory / "fifo.h", "w", encoding="utf-8") as fifo:
            fifo.write(HEADER)

    writer = threading.Thread(target=write)
    writer.start()
    result = command("fifo.h", cwd=directory)
    writer.join()
    return result, "fifo.h"


@pytest.mark.parametrize("source", ["-", "/dev/stdin", "/dev/fd/N", "FIFO"])
def test_standard_input_and_pipes_are_read(tmp_path, source):
    if source == "/dev/fd/N":
        result, name = from_descriptor(tmp_path)
    elif source == "FIFO":
        result, name = from_fifo(tmp_path)
    else:
        result = from_standard_input(tmp_path, source)
        name = "<stdin>" if source == "-" else source
    assert (result.returncode, result.stdout, result.stderr) == (
        0, DIRECTIVE, WARNING.format(name=name))


def test_standard_input_finds_examples_in_the_working_directory(tmp_path):
    (tmp_path / "ex.py").write_text("print(1)\n")
    header = "/*!\n * @function{g}\n * @PythonExample{ex.py}\n */\nvoid g();\n"
    result = command("-", cwd=tmp_path, input=header)
    assert (result.returncode, result.stderr) == (0, "")
    assert '"    print(1)\\n"' in result.stdout


def test_a_directory_reads_its_headers_recursively_in_sorted_order(tmp_path):
    tree = {"b.h": "b", "a/z.hpp": "z", "a/y.hh": "y", "a/deep/x.hxx": "x", "c.h": "c",
            # Not headers: left out.
            "notes.txt": "notes", "upper.H": "upper", "a/h++.h++": "plus"}
    for path, name in tree.items():
        (tmp_path / "inc" / path).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / "inc" / path).write_text(f"/*!\n * @function{{{name}}}\n */\nvoid {name}();\n")
    (tmp_path / "other.h").write_text("/*!\n * @function{other}\n */\nvoid other();\n")
    result = command("-o", "out.i", "inc", "other.h", cwd=tmp_path)
    assert (result.returncode, result.stderr) == (0, "")
    targets = re.findall(r'%feature\("docstring"\)\n(\w+)\n', (tmp_path / "out.i").read_text())
    assert targets == ["x", "y", "z", "b", "c", "other"]


@pytest.mark.parametrize("arguments, stdout, files", [
    (["--stubs", "-", "api.h"], "stub", {"api.h"}),
    (["-o", "api.i", "--stubs", "-", "api.h"], "stub", {"api.h", "api.i"}),
    (["-o", "-", "--stubs", "api.pyi", "api.h"], "interface", {"api.h", "api.pyi"}),
])
def test_the_stub_can_go_to_standard_output(tmp_path, arguments, stdout, files):
    (tmp_path / "api.h").write_text("/*!\n * @function{reset} @type{void}\n */\nvoid reset();\n")
    result = command(*arguments, cwd=tmp_path)
    assert (result.returncode, result.stderr) == (0, "")
    assert {path.name for path in tmp_path.iterdir()} == files
    if stdout == "stub":
        assert result.stdout.startswith("# Typed stub written by nibwell")
        assert "def reset() -> None:" in result.stdout
    else:
        assert result.stdout.startswith('%feature("docstring")\nreset\n')
    # With --werror, a warning leaves standard output empty.
    (tmp_path / "api.h").write_text(HEADER)
    result = command("--werror", *arguments, cwd=tmp_path)
    assert (result.returncode, result.stdout) == (1, "")


USES_WIDGET = ("/*!\n * @function{{f}} @type{{{0}}}\n * @param w the w\n * @type{{{0}}}\n */\n"
               "{0} f({0} w);\n")
WIDGET = "/*!\n * @class Widget\n * @brief A widget.\n */\nclass Widget {\n};\n"


# A class documented in the run, after the function that uses it or in a later header, is the
# Python type of its own name, in each form the table knows.
@pytest.mark.parametrize("cpp_type", ["Widget", "const Widget&", "Widget&", "Widget*",
                                      "const Widget*", "const Widget &", "Widget *"])
def test_the_classes_of_the_run_are_types_of_their_own_name(tmp_path, cpp_type):
    (tmp_path / "f.h").write_text(USES_WIDGET.format(cpp_type))
    (tmp_path / "widget.h").write_text(WIDGET)
    for headers in (["f.h", "widget.h"], ["-"]):
        result = command("-o", "out.i", "--stubs", "out.pyi", *headers, cwd=tmp_path,
                         input=USES_WIDGET.format(cpp_type) + WIDGET)
        assert (result.returncode, result.stderr) == (0, "")
        interface = (tmp_path / "out.i").read_text()
        assert '"f(w)->Widget\\n"' in interface and '"w: Widget\\n"' in interface
        # A pointer result may be null.
        returned = "Optional[Widget]" if cpp_type.endswith("*") else "Widget"
        assert f"def f(w: Widget) -> {returned}:" in (tmp_path / "out.pyi").read_text()


@pytest.mark.parametrize("arguments, expected", [
    # Without the default tables, the class is a C++ type like any other.
    (["--no-default-types"], '"w: const Widget&\\n"'),
    # The types file has the last word.
    (["-t", "types.json"], '"w: WidgetRef\\n"'),
    # A class header alone: the function of another run does not know it.
    ([], '"w: const Widget&\\n"'),
])
def test_class_types_give_way(tmp_path, arguments, expected):
    (tmp_path / "f.h").write_text(USES_WIDGET.format("const Widget&"))
    (tmp_path / "widget.h").write_text(WIDGET)
    (tmp_path / "types.json").write_text('{"parameter": {"const Widget&": "WidgetRef"}}')
    headers = ["f.h"] if not arguments else ["f.h", "widget.h"]
    result = command(*arguments, *headers, cwd=tmp_path)
    assert result.returncode == 0
    assert expected in result.stdout
