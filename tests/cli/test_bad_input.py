"""Bad input through the nibwell command. Whatever bytes a header holds, and whatever path a
header, an example tag, the types option or the output option names, the command ends in bounded
time with the directives or with one error line and exit code 2, and an error leaves every file
as it was."""

import os
import re
import resource

import pytest

from test_command import run

# A reader that blocks on a FIFO or reads /dev/zero without end fails its row instead of hanging.
TIMEOUT = 120
BIG = 10_000_000


def directive(target, signature, body=b""):
    return b'%feature("docstring")\n' + target + b'\n"' + signature + b'\\n"\n' + body + b";"


def class_directive(name, body=b'""\n'):
    return b'%feature("docstring")\n' + name + b"\n" + body + b";"


def section(heading, fragment):
    return b'"\\n' + heading + b'\\n"\n"--------------------\\n"\n' + fragment


def description(text):
    return section(b"Description", b'"    ' + text + b'"\n') + b'"\\n"\n'


def parameter(row, text):
    return section(b"Parameters", b'"' + row + b'\\n"\n"    ' + text + b'"\n"\\n"\n')


EMPTY_EXAMPLE = section(b"Example", b'"    "\n')


def warnings(stderr, header):
    """The (line, column, name) of every warning line; any other line but the quoted source
    lines (after a margin) and the notes fails the test."""
    pattern = re.escape(header) + rb":(\d+):(\d+): warning: .+ \[-W([a-z-]+)\]"
    note = re.escape(header) + rb":\d+:\d+: note: .+"
    found = []
    for line in stderr.splitlines():
        if re.fullmatch(rb" +\d* \| .*", line) or re.fullmatch(note, line):
            continue
        match = re.fullmatch(pattern, line)
        assert match, line
        found.append((int(match[1]), int(match[2]), match[3].decode()))
    return found


def snapshot(directory):
    """Every entry of the directory: a link by where it points, a file by its bytes."""
    return {path.name: "-> " + os.readlink(path) if path.is_symlink()
            else path.read_bytes() if path.is_file() else None
            for path in directory.iterdir()}


# Each header is read into out.i, which held "old"; the command must succeed with exactly this
# text and these warnings (line, byte column, name), in line order, and leave no other file
# behind.
HEADER_CASES = [
    pytest.param(b"", b"", [], id="empty file"),
    # A NUL would end SWIG's literal and bytes outside UTF-8 would make the module's source
    # invalid: both are shown as \xHH, with a warning once per comment. A target holding one is
    # never written.
    pytest.param(
        b"\x00\x01/*!\x00\n * @function{f\x00g} @type{int}\n * @brief a\x00b\n */\n"
        b"/*!\n * @function{h} @type{int}\n * @brief a\x00b\n */\n\xff\x00",
        directive(b"h", b"h()->int", description(b"a\\\\x00b")),
        [(1, 3, "missing-declaration"), (1, 6, "escaped-bytes"), (2, 4, "invalid-target"),
         (5, 1, "missing-declaration"), (7, 12, "escaped-bytes")],
        id="binary bytes with NULs"),
    pytest.param(
        b"/*!\n * @function{caf\xe9} @type{double}\n */\n"
        b"/*!\n * @function{cost} @type{double}\n * @brief Co\xfbt \xff\xfe \x80 \xc3\xa9.\n"
        b" * @param caf\xe9 the \xed\xa0\x80 surrogate\n * @type{d\xe9}\n */\n",
        directive(b"cost", b"cost(caf\\\\xe9)->float",
                  description(b"Co\\\\xfbt \\\\xff\\\\xfe \\\\x80 \xc3\xa9.")
                  + parameter(b"caf\\\\xe9: d\\\\xe9",
                              b"the \\\\xed\\\\xa0\\\\x80 surrogate")),
        [(1, 1, "missing-declaration"), (2, 4, "invalid-target"), (2, 17, "escaped-bytes"),
         (4, 1, "missing-declaration"), (6, 13, "escaped-bytes"), (8, 4, "unmapped-type")],
        id="non-UTF-8 text"),
    pytest.param(
        b"/*!\r\n * @function{area} @type{double}\r\n * @brief Area.\r\n"
        b" * @param scale the scale\r\n * @type{double}\r\n */\r\ndouble area(double scale);\r\n"
        b"/*!\r\n * @class Box\r\n */\r\nclass Box {\r\n  /*!\r\n"
        b"   * @function{size} @type{int} @const\r\n   */\r\n  int size() const;\r\n};\r\n",
        directive(b"area", b"area(scale)->float",
                  description(b"Area.") + parameter(b"scale: float", b"the scale"))
        + class_directive(b"Box") + directive(b"Box::size", b"size()->int"),
        [],
        id="CRLF line ends"),
    pytest.param(
        b"/*!\n * @function{big}\n * @brief " + b"y" * BIG + b" */",
        directive(b"big", b"big()", description(b"y" * BIG)),
        [(1, 1, "missing-declaration")],
        id="10 MB line without line feed"),
    pytest.param(
        b"/*!\n * @function{f}\n */\n/*!",
        directive(b"f", b"f()"),
        [(1, 1, "missing-declaration")],
        id="/*! as the last line"),
    # The record keeps what it read; without an end line its signatures are never built.
    pytest.param(
        b"/*!\n * @function{open} @type{int}\n * @brief Never closed.\n"
        b" * @param x the x\n * @type{double}\n",
        directive(b"open", b"", description(b"Never closed.") + parameter(b"x: float", b"the x")),
        [(1, 1, "unterminated-comment")],
        id="unterminated comment"),
    pytest.param(
        b"/*!\n * @class Box\n * @brief A box.\n */\nclass Box {\n"
        b"  /*!\n   * @function{size} @type{int}\n   */\n  int size();\n",
        class_directive(b"Box", description(b"A box.")) + directive(b"Box::size", b"size()->int"),
        [(1, 1, "unterminated-comment")],
        id="class body never closed"),
    # Quotes in names and types are escaped like those of any text.
    pytest.param(
        b'/*!\n * @function{open} @type{Literal["r"]}\n * @param x"y the mode, "r" or "w"\n'
        b' * @type{Literal["r", "w"]}\n */\n',
        directive(b"open", b'open(x\\"y)->Literal[\\"r\\"]',
                  parameter(b'x\\"y: Literal[\\"r\\", \\"w\\"]', b'the mode, \\"r\\" or \\"w\\"')),
        [(1, 1, "missing-declaration"), (2, 20, "unmapped-type"), (4, 4, "unmapped-type")],
        id="double quotes in a name and types"),
    # SWIG refuses the whole interface file over one target it cannot parse: none is written.
    pytest.param(
        b"".join(b"/*!\n * @function{" + name + b"}\n */\n"
                 for name in [b'a"b', b"a b", b"a;b", b"a{b", b"a%b", b"a/*b", b"operator ==x",
                              b"operator+ -", b"operator::ignored", b"int", b"f"]),
        directive(b"f", b"f()"),
        [warning for line in range(2, 32, 3)
         for warning in ((line - 1, 1, "missing-declaration"), (line, 4, "invalid-target"))]
        + [(31, 1, "missing-declaration")],
        id="targets SWIG cannot parse"),
    # Names of 50 KB once overflowed the stack of the recursive checks.
    pytest.param(
        b"".join(b"/*!\n * @function{" + name + b"}\n */\n"
                 for name in [b"ns::" + b"a" * 50_000, b"f<" + b"<" * 50_000 + b">",
                              b"operator" + b"-" * 50_000, b"-" * 50_000]),
        directive(b"ns::" + b"a" * 50_000, b"ns::" + b"a" * 50_000 + b"()"),
        [(1, 1, "missing-declaration")]
        + [warning for line in (5, 8, 11)
           for warning in ((line - 1, 1, "missing-declaration"), (line, 4, "invalid-target"))],
        id="names of 50 KB"),
    # The code around the comments is read as C++ reads: a brace inside a literal or on a
    # preprocessor line opens no block, so no class body seems to end early and each namespace
    # closes where it does.
    pytest.param(
        b'namespace shapes {\n/*!\n * @class Box\n */\nclass Box {\n  const char* open = "{";\n'
        b"};\n}  // namespace shapes\n/*!\n * @function{area} @type{double}\n */\ndouble area();\n",
        directive(b"area", b"area()->float") + class_directive(b"shapes::Box"),
        [],
        id="a brace inside a string literal in a class body"),
    pytest.param(
        b"/*!\n * @class Box\n */\nclass Box {\n#define OPEN {\n public:\n  int side();\n};\n"
        b"/*!\n * @function{area} @type{double}\n */\ndouble area();\n",
        directive(b"area", b"area()->float") + class_directive(b"Box"),
        [],
        id="a brace on a preprocessor line in a class body"),
    pytest.param(
        b"#define OPEN_SHAPES \\\n  namespace shapes {\n"
        b"/*!\n * @function{area} @type{double}\n */\ndouble area();\n",
        directive(b"area", b"area()->float"),
        [],
        id="a namespace on a preprocessor line's continuation"),
    pytest.param(
        b'namespace shapes {\nconst char* kUsage = R"(usage: {\n  }\n)";\n'
        b"/*!\n * @function{area} @type{double}\n */\ndouble area();\n}  // namespace shapes\n",
        directive(b"shapes::area", b"area()->float"),
        [],
        id="braces inside a raw string over lines"),
    # A quote that a line leaves open ends with it, as in C++: the declaration reader once
    # carried it on and swallowed the next comment.
    pytest.param(
        b'/*!\n * @function{f} @type{int}\n */\nint f(const char* s = "a);\n'
        b"/*!\n * @function{g} @type{int}\n */\nint g();\n",
        directive(b"f", b"f()->int") + directive(b"g", b"g()->int"),
        [(1, 1, "missing-declaration")],
        id="a quote left open in a declaration"),
    # Found by fuzzing: this line once gave a text-dropped warning of empty text at column 0.
    pytest.param(
        b"/*!\n * @function{f}\n * *\n */\nvoid f();\n",
        directive(b"f", b"f()"),
        [],
        id="a line of comment stars"),
]


@pytest.mark.parametrize("header, expected, expected_warnings", HEADER_CASES)
def test_any_header_bytes_give_directives(workspace, header, expected, expected_warnings):
    (workspace / "bad.h").write_bytes(header)
    (workspace / "out.i").write_bytes(b"old")
    result = run("-o", "out.i", "bad.h", cwd=workspace, text=False, timeout=TIMEOUT)
    assert (result.returncode, result.stdout) == (0, b"")
    assert warnings(result.stderr, b"bad.h") == expected_warnings
    assert (workspace / "out.i").read_bytes() == expected
    assert sorted(snapshot(workspace)) == ["bad.h", "out.i"]


def zero_device(directory):
    """A relative path from `directory` to /dev/zero, climbing at least three levels."""
    return "../" * max(3, len(directory.parts) - 1) + "dev/zero"


# An example tag may name anything; what is not a regular file that can be read shows as an
# empty example, as a missing file does, never blocks or fills memory, and is warned about
# on the tag's line, saying why. Nothing outside the examples directory is read, however the
# path leads there: a header must not publish the build's secrets.
@pytest.mark.parametrize("name, as_user, why", [
    pytest.param("missing.py", False, "does not exist", id="missing file"),
    pytest.param("snippets", False, "is not a regular file", id="directory"),
    pytest.param("fifo", False, "is not a regular file", id="FIFO"),
    pytest.param(None, False, "is outside the examples directory", id="../../../dev/zero"),
    pytest.param("zero-link", False, "is outside the examples directory", id="link to /dev/zero"),
    pytest.param("unreadable.py", True, "cannot be read", id="unreadable file"),
    pytest.param("../../../../../../etc/passwd", False, "is outside the examples directory",
                 id="../ to a readable file"),
    pytest.param("../../../../../../proc/self/environ", False,
                 "is outside the examples directory", id="../ to the environment"),
    pytest.param("passwd-link", False, "is outside the examples directory",
                 id="link to a readable file"),
    pytest.param("big.py", False, "is larger than the size limit of example files",
                 id="file over 1 MiB"),
    pytest.param("sparse.py", False, "is larger than the size limit of example files",
                 id="sparse file of 10 GB"),
])
def test_an_example_that_is_no_readable_file_is_empty(workspace, name, as_user, why):
    name = name or zero_device(workspace)
    (workspace / "snippets").mkdir()
    os.mkfifo(workspace / "fifo")
    (workspace / "zero-link").symlink_to("/dev/zero")
    (workspace / "passwd-link").symlink_to("/etc/passwd")
    (workspace / "unreadable.py").write_text("print(1)\n")
    (workspace / "unreadable.py").chmod(0o000)
    (workspace / "big.py").write_bytes(b"x" * (2**20 + 1))
    with open(workspace / "sparse.py", "wb") as sparse:
        sparse.truncate(10 * 2**30)
    (workspace / "show.h").write_text(
        f"/*!\n * @function{{show}}\n * @PythonExample{{{name}}}\n */\nvoid show();\n")
    result = run("show.h", cwd=workspace, as_user=as_user, text=False, timeout=TIMEOUT)
    assert result.returncode == 0
    assert warnings(result.stderr, b"show.h") == [(3, 4, "missing-example")]
    assert f"' {why}: its Example section will be empty".encode() in result.stderr
    assert result.stdout == directive(b"show", b"show()", EMPTY_EXAMPLE)


def test_the_example_size_limit_is_an_option(workspace):
    (workspace / "big.py").write_bytes(b"x" * (2**20 + 1))
    (workspace / "show.h").write_text(
        "/*!\n * @function{show}\n * @PythonExample{big.py}\n */\nvoid show();\n")
    result = run("--max-example-size", 2**20 + 1, "show.h", cwd=workspace, text=False)
    assert (result.returncode, result.stderr) == (0, b"")
    assert result.stdout == directive(
        b"show", b"show()", section(b"Example", b'"    ' + b"x" * (2**20 + 1) + b'\\n"\n"    "\n'))


# A program built with AddressSanitizer reserves far more address space than these limits allow.
needs_plain_memory = pytest.mark.skipif(
    "ASAN_OPTIONS" in os.environ, reason="AddressSanitizer cannot run under a memory limit")


# A header naming a large example file many times once took gigabytes and tens of seconds: the
# file is read once, and a file over the limit gives nothing to repeat.
@needs_plain_memory
def test_an_example_named_many_times_costs_one_read(workspace):
    (workspace / "big.py").write_bytes(b"print(1)\n" * 1_200_000)
    comment = "/*!\n * @function{show}\n * @PythonExample{big.py}\n */\n"
    (workspace / "show.h").write_text(comment * 100)
    result = run("-w", "show.h", cwd=workspace, text=False, timeout=20,
                 preexec_fn=lambda: limit_memory(512))
    assert result.returncode == 0
    assert len(result.stdout) < 100_000


def limit_memory(mebibytes):
    resource.setrlimit(resource.RLIMIT_AS, (mebibytes << 20, mebibytes << 20))


# Memory running out, or a header too large to map, is an error naming it: never a silent end
# of input, and the output is left as it was.
@pytest.mark.parametrize("make_header, message", [
    pytest.param(lambda path: open(path, "wb").truncate(3 * 2**30),
                 "nibwell: error: huge.h: cannot be read: Cannot allocate memory\n",
                 id="3 GB header"),
    pytest.param(lambda path: path.write_bytes(
        b"/*!\n * @function{big}\n * @brief " + b"y" * 150_000_000 + b"\n */\n"
        b"/*!\n * @function{after}\n */\n"),
                 "nibwell: error: out of memory\n", id="150 MB line"),
])
@needs_plain_memory
def test_running_out_of_memory_is_an_error(workspace, make_header, message):
    make_header(workspace / "huge.h")
    (workspace / "out.i").write_bytes(b"old")
    result = run("-o", "out.i", "huge.h", cwd=workspace, timeout=TIMEOUT,
                 preexec_fn=lambda: limit_memory(400))
    assert (result.returncode, result.stdout, result.stderr) == (2, "", message)
    assert sorted(snapshot(workspace)) == ["huge.h", "out.i"]
    assert (workspace / "out.i").read_bytes() == b"old"


TYPES = "types.json"

# Each of these runs with out.i holding "old": the command must exit 2 with exactly the error
# line, write nothing to standard output and leave every file as it was.
ERROR_CASES = [
    pytest.param(lambda d: (d / "dir.h").mkdir(), ["-o", "out.i", "dir.h"],
                 "dir.h: is a directory without headers (*.h, *.hh, *.hpp, *.hxx)",
                 id="directory without headers"),
    pytest.param(lambda d: (d / "inc").mkdir() or (d / "inc/zero.h").symlink_to("/dev/zero"),
                 ["-o", "out.i", "inc"], "inc/zero.h: is not a regular file",
                 id="directory with a device as header"),
    pytest.param(None, ["-o", "out.i", "missing.h"], "missing.h: no such file",
                 id="missing header"),
    pytest.param(None, ["-o", "out.i", "-", "good.h", "-"], "-: standard input is named twice",
                 id="standard input twice"),
    pytest.param(None, ["-o", "-", "--stubs", "-", "good.h"],
                 "-o - and --stubs - cannot both write to standard output",
                 id="-o - --stubs -"),
    pytest.param(None, ["-o", "out.i", "/dev/zero"], "/dev/zero: is not a regular file",
                 id="/dev/zero as header"),
    pytest.param(lambda d: (d / TYPES).write_bytes(b"area: float\n"),
                 ["-t", TYPES, "-o", "out.i", "good.h"],
                 "types.json:1:1: not valid JSON: syntax error while parsing value - "
                 "invalid literal; last read: 'a'",
                 id="types file not JSON"),
    # Found by fuzzing: the JSON reader's out-of-range error once escaped and aborted the command.
    pytest.param(lambda d: (d / TYPES).write_bytes(b'{"function": {"double": 1e999}}'),
                 ["-t", TYPES, "-o", "out.i", "good.h"],
                 "types.json: not valid JSON: number overflow parsing '1e999'",
                 id="types file with a number out of range"),
    pytest.param(None, ["-o", "no/such/dir/out.i", "good.h"],
                 "no/such/dir/out.i: cannot write: No such file or directory",
                 id="output into a missing directory"),
    pytest.param(None, ["-o", "/dev/full", "good.h"],
                 "/dev/full: cannot write: No space left on device", id="output to /dev/full"),
    pytest.param(None, ["-o", "/proc/version", "good.h"],
                 "/proc/version: cannot be replaced: no new file can be made in /proc: "
                 "No such file or directory",
                 id="output that cannot be replaced"),
    # The slip `nibwell -o include/*.h`: the first header becomes the output.
    pytest.param(lambda d: (d / "a.h").write_text("int a;\n"), ["-o", "a.h", "good.h"],
                 "a.h: is named like a C++ header: refusing to write an output there",
                 id="header named as the output"),
    pytest.param(lambda d: os.link(d / "good.h", d / "linked.i"), ["-o", "linked.i", "good.h"],
                 "linked.i: is the same file as the input good.h", id="output that is the header"),
    pytest.param(lambda d: (d / TYPES).write_text("{}"), ["-t", TYPES, "-o", TYPES, "good.h"],
                 "types.json: is the same file as the input types.json",
                 id="output that is the types file"),
    pytest.param(lambda d: (d / "api.pyi").symlink_to("good.h"), ["--stubs", "api.pyi", "good.h"],
                 "api.pyi: is the same file as the input good.h", id="stub that links to the header"),
    pytest.param(None, ["-o", "out.i", "--stubs", "out.i", "good.h"],
                 "out.i: is the same file as the output out.i", id="-o X --stubs X"),
    pytest.param(None, ["--append", "-o", "new.i", "--stubs", "./new.i", "good.h"],
                 "./new.i: is the same file as the output new.i",
                 id="-o X --stubs ./X before X exists"),
]


@pytest.mark.parametrize("setup, arguments, message", ERROR_CASES)
def test_bad_paths_and_types_fail_and_touch_nothing(workspace, setup, arguments, message):
    (workspace / "good.h").write_text("/*!\n * @function{f}\n */\nvoid f();\n")
    (workspace / "out.i").write_bytes(b"old")
    if setup is not None:
        setup(workspace)
    before = snapshot(workspace)
    result = run(*arguments, cwd=workspace, timeout=TIMEOUT)
    assert (result.returncode, result.stdout) == (2, "")
    assert result.stderr == f"nibwell: error: {message}\n"
    assert snapshot(workspace) == before


def test_standard_input_that_cannot_be_read(workspace):
    # A directory as standard input opens, and each read fails: the reason is the system's own.
    def directory_as_standard_input():
        os.dup2(os.open(workspace, os.O_RDONLY), 0)

    result = run("-o", "out.i", "-", cwd=workspace, preexec_fn=directory_as_standard_input)
    assert (result.returncode, result.stdout) == (2, "")
    assert result.stderr == "nibwell: error: <stdin>: cannot be read: Is a directory\n"
    assert snapshot(workspace) == {}


GOOD_DIRECTIVE = directive(b"f", b"f()")
LONG_NAME = "o" * 248 + ".i"


# Where an output of good.h lands: the run must succeed and leave exactly these entries besides
# good.h.
@pytest.mark.parametrize("setup, output, expected", [
    pytest.param(lambda d: (d / "out.i").symlink_to("target.i"), "out.i",
                 {"out.i": "-> target.i", "target.i": GOOD_DIRECTIVE},
                 id="dangling link: written where it points"),
    pytest.param(lambda d: (d / "out.i").symlink_to("link.i") or (d / "link.i").symlink_to("t.i"),
                 "out.i", {"out.i": "-> link.i", "link.i": "-> t.i", "t.i": GOOD_DIRECTIVE},
                 id="chain of links, the last one dangling"),
    pytest.param(None, LONG_NAME, {LONG_NAME: GOOD_DIRECTIVE}, id="name of 250 bytes"),
])
def test_an_output_lands_where_its_path_leads(workspace, setup, output, expected):
    (workspace / "good.h").write_text("/*!\n * @function{f}\n */\nvoid f();\n")
    if setup is not None:
        setup(workspace)
    result = run("-o", output, "good.h", cwd=workspace, text=False, timeout=TIMEOUT)
    assert (result.returncode, result.stdout, result.stderr) == (0, b"", b"")
    entries = snapshot(workspace)
    del entries["good.h"]
    assert entries == expected


def test_an_unreadable_types_file_fails_for_any_user(workspace):
    (workspace / "good.h").write_text("/*!\n * @function{f}\n */\nvoid f();\n")
    (workspace / TYPES).write_text("{}")
    (workspace / TYPES).chmod(0o000)
    result = run("-t", TYPES, "good.h", cwd=workspace, as_user=True, timeout=TIMEOUT)
    assert (result.returncode, result.stdout) == (2, "")
    assert result.stderr == "nibwell: error: types.json: cannot be read: Permission denied\n"


# Found by fuzzing: the JSON reader takes a NUL byte for the end of the text, so whatever followed
# it was silently ignored.
def test_a_types_file_with_a_nul_byte_is_an_error(workspace):
    (workspace / "good.h").write_text("/*!\n * @function{f}\n */\nvoid f();\n")
    (workspace / TYPES).write_bytes(b'{"function": {"double": "float"}}\x00{"function": 1}')
    (workspace / "out.i").write_bytes(b"old")
    result = run("-t", TYPES, "-o", "out.i", "good.h", cwd=workspace, timeout=TIMEOUT)
    assert (result.returncode, result.stdout) == (2, "")
    assert result.stderr.startswith("nibwell: error: types.json:")
    assert result.stderr.count("\n") == 1
    assert (workspace / "out.i").read_bytes() == b"old"
