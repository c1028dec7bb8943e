"""The promises of the command under attack: closed descriptors, outputs that fail late, other
writers that race a run, links swapped during a run, FIFOs where headers are looked for,
comments made to be slow or to break the module's source, and hostile code around the comments
(conditionals, raw strings, odd parameter lists and namespace heads).

One table of rows: what the run starts from, its arguments, and the check of its result. What
it starts from is a header's text (put in h.h) or a function that makes the files; a function
that must hold the run at a known point runs the command itself and returns the finished run,
and the row's arguments are then None."""

import os
import re
import resource
import shutil
import subprocess
import threading
import time

import pytest

from test_command import PROGRAM, run
from test_output_safety import GOOD_DIRECTIVE, TIMEOUT, BlockedRun, write_good_header

# No declaration follows the comment: one warning.
WARN_HEADER = b"/*!\n * @function{f}\n */\n"
WARN_DIRECTIVE = b'%feature("docstring")\nf\n"f()\\n"\n;'


def files(header, **named):
    """Puts `header` in h.h and each named file (its name with "_" for ".") beside it."""
    def make(directory):
        (directory / "h.h").write_bytes(header)
        for name, content in named.items():
            (directory / name.replace("_", ".")).write_bytes(content)
    return make


def first_lines(stderr):
    """The first line of each message: a warning may be followed by lines that show where it
    points."""
    return [line for line in stderr.splitlines() if line.startswith((b"h.h:", b"nibwell:"))]


def finished(process, stdout=b"", stderr=b""):
    return subprocess.CompletedProcess(process.args, process.returncode, stdout, stderr)


# --- Runs held at a known point ----------------------------------------------------------------

def big_header(directory):
    """A header whose stub fills a pipe several times over: a run writing it to a FIFO nobody
    reads waits there, its interface file open and not yet final."""
    (directory / "big.h").write_text("".join(
        f"/*!\n * @function{{f{i}}}\n * @brief {'y' * 2000}\n */\n" for i in range(100)))


def replace_out_i(directory):
    """Another writer puts its own file at out.i, as an editor or a build step does."""
    (directory / "theirs").write_bytes(b"theirs")
    os.rename(directory / "theirs", directory / "out.i")


def drain(blocked):
    """Reads the stub FIFO until the held run ends."""
    while blocked.process.poll() is None:
        try:
            os.read(blocked.reader, 1 << 16)
        except BlockingIOError:
            time.sleep(0.01)
    os.close(blocked.reader)
    return blocked.process.wait(TIMEOUT)


def append_ended_by_a_signal_after_a_replace(directory):
    big_header(directory)
    blocked = BlockedRun(directory, "--append", "-o", "out.i", "big.h")
    replace_out_i(directory)
    blocked.end(15)
    return finished(blocked.process)


def append_failing_after_a_replace(directory):
    # The stub's reader goes: with SIGPIPE ignored, as Python leaves it, the write fails.
    big_header(directory)
    blocked = BlockedRun(directory, "--append", "-o", "out.i", "big.h", restore_signals=False)
    replace_out_i(directory)
    os.close(blocked.reader)
    blocked.process.wait(TIMEOUT)
    return finished(blocked.process)


def plain_write_during_an_append(directory):
    big_header(directory)
    write_good_header(directory)
    (directory / "out.i").write_bytes(b"old")
    blocked = BlockedRun(directory, "--append", "-o", "out.i", "big.h")
    assert run("-o", "out.i", "good.h", cwd=directory, timeout=TIMEOUT).returncode == 0
    drain(blocked)
    return finished(blocked.process)


def example_links_swapped_during_runs(directory):
    # Each link flips between an example inside the directory and a secret outside it while
    # the runs read them: whenever a run looks, the secret must not show.
    examples = directory / "ex"
    examples.mkdir()
    (directory / "secret.txt").write_bytes(b"SECRET\n")
    (examples / "inside.py").write_bytes(b"print(1)\n")
    links = [examples / f"l{i}" for i in range(300)]
    (examples / "h.h").write_text("".join(
        f"/*!\n * @function{{f{i}}}\n * @PythonExample{{{link.name}}}\n */\nvoid f{i}();\n"
        for i, link in enumerate(links)))
    for link in links:
        link.symlink_to("inside.py")
    done = threading.Event()

    def flip():
        target = "../secret.txt"
        while not done.is_set():
            for link in links:
                (examples / "swap").symlink_to(target)
                os.rename(examples / "swap", link)
            target = "inside.py" if target == "../secret.txt" else "../secret.txt"

    flipper = threading.Thread(target=flip)
    flipper.start()
    try:
        runs = [run("-w", "ex/h.h", cwd=directory, text=False, timeout=TIMEOUT)
                for _ in range(20)]
    finally:
        done.set()
        flipper.join()
    return subprocess.CompletedProcess([], max(each.returncode for each in runs),
                                       b"".join(each.stdout for each in runs), b"")


def with_standard_output(path, *arguments):
    """Runs with standard output appending to `path` (relative to the run's directory), after
    making f.i, build.log and h.h: a text larger than any write buffer, and a warning."""
    def start(directory):
        big_header(directory)
        header = (directory / "big.h").read_bytes() + WARN_HEADER
        files(header, f_i=b"old", build_log=b"log\n")(directory)
        with open(directory / path, "ab") as stdout:
            process = subprocess.run([PROGRAM, *arguments], cwd=directory, stdout=stdout,
                                     stderr=subprocess.PIPE, timeout=TIMEOUT, check=False)
        return finished(process, stderr=process.stderr)
    return start


def with_standard_error_closed(directory):
    files(WARN_HEADER)(directory)
    return run("-o", "out.i", "h.h", cwd=directory, text=False, timeout=TIMEOUT,
               preexec_fn=lambda: os.close(2))


def fifo_in_a_directory(directory):
    (directory / "inc").mkdir()
    (directory / "inc/a.h").write_bytes(WARN_HEADER)
    os.mkfifo(directory / "inc/pipe.h")


def parameters(names):
    return (b"/*!\n * @function{f}\n"
            + b"".join(b" * @param " + name.encode() + b" x\n" for name in names) + b" */\n")


# --- Checks --------------------------------------------------------------------------------

def exits(code, **named):
    """The run exits with `code`, and each named file (its name with "_" for ".") holds these
    bytes."""
    def check(result, directory):
        assert result.returncode == code, result.stderr
        for name, content in named.items():
            assert (directory / name.replace("_", ".")).read_bytes() == content, name
    return check


def theirs_kept(result, directory):
    assert result.returncode != 0
    assert sorted(os.listdir(directory)) == ["big.h", "out.i", "stub.fifo"]
    assert (directory / "out.i").read_bytes() == b"theirs"


def replacement_kept(result, directory):
    assert result.returncode == 2
    assert (directory / "out.i").read_bytes() == GOOD_DIRECTIVE


def no_secret(result, directory):
    assert result.returncode == 0
    assert b"print(1)" in result.stdout
    assert b"SECRET" not in result.stdout


def fifo_refused(result, directory):
    assert result.returncode == 2
    assert first_lines(result.stderr) == [b"nibwell: error: inc/pipe.h: is not a regular file"]


def within(seconds):
    """The run ends well, within `seconds` of processor time: unlike the time on the clock,
    that does not grow when other work shares the machine."""
    def check(result, directory):
        assert result.returncode == 0
        assert result.processor_time < seconds
    return check


def escapes_kept(result, directory):
    assert result.returncode == 0
    assert first_lines(result.stderr) == [
        b"h.h:3:16: warning: this comment holds the escape '\\xff', which stands for a NUL or a "
        b"byte that is not UTF-8: it is written as its characters [-Wescaped-bytes]"]
    interface = (directory / "out.i").read_bytes()
    assert b'"    byte \\\\xff and \\\\0, \\xc3\\xa9 and \\\\xc3\\\\x28"' in interface
    stub = (directory / "s.pyi").read_text("utf-8")
    assert "byte \\\\xff and \\\\0, \\\\xc3\\\\xa9 and \\\\xc3\\\\x28" in stub
    compile(stub, "s.pyi", "exec")
    if shutil.which("swig"):
        # The module's source as SWIG writes it: UTF-8 without a NUL, so Python compiles it.
        (directory / "m.i").write_text('%module m\n%include "out.i"\nint f();\n')
        subprocess.run(["swig", "-python", "m.i"], cwd=directory, check=True)
        source = (directory / "m.py").read_bytes()
        assert b"\0" not in source
        compile(source, "m.py", "exec")
        assert "\\xff and \\0, \xe9 and \\xc3\\x28" in source.decode("utf-8")


# A type table whose key and value hold a backslash, for the rows that name "types.json".
TYPES = '{"parameter": {"path\\\\like": "path\\\\like", "int": "int"}}'


def function(name, declaration, tags=""):
    """A function comment and the declaration after it."""
    return f"/*!\n * @function{{{name}}} @type{{int}}\n{tags} */\n{declaration}\n"


def parameter(name, type_):
    return f" * @param {name} the {name}\n * @type{{{type_}}}\n"


def targets(interface):
    return re.findall(r'%feature\("docstring"\)\n([^\n]*)\n', interface)


def code(name, header, options, expected):
    """A row of hostile code: the header, the options of a run that writes the interface text to
    standard output, and what that text must hold (`targets`: the directive targets, in any
    order; `shows`/`hides`: text it holds or not) and what no warning may say (`quiet`)."""
    def check(result, directory):
        assert result.returncode == 0, result.stderr
        interface = result.stdout.decode("utf-8")
        if "targets" in expected:
            assert sorted(targets(interface)) == sorted(expected["targets"])
        for text in expected.get("shows", []):
            assert text in interface
        for text in expected.get("hides", []):
            assert text not in interface
        warnings = [line for line in result.stderr.decode("utf-8", "replace").splitlines()
                    if "warning:" in line]
        for text in expected.get("quiet", []):
            assert not any(text in line for line in warnings), result.stderr
    return pytest.param(files(header.encode(), types_json=TYPES.encode()),
                        [*options, "-o", "-", "h.h"], check, id=name)


ROWS = [
    # The new output took descriptor 2, and the warnings went into it.
    pytest.param(with_standard_error_closed, None, exits(0, out_i=WARN_DIRECTIVE),
                 id="closed standard error"),
    # The stub was made final before the interface text failed to reach the device.
    pytest.param(files(WARN_HEADER, s_pyi=b"old"),
                 ["-w", "-o", "/dev/full", "--stubs", "s.pyi", "h.h"], exits(2, s_pyi=b"old"),
                 id="-o /dev/full with a stub file"),
    # The interface file was made final before standard output failed.
    pytest.param(with_standard_output("/dev/full", "-w", "-o", "f.i", "--stubs", "-", "h.h"),
                 None, exits(2, f_i=b"old"), id="--stubs - to a full standard output"),
    # The text went into the log, then the run said the output was left as it was.
    pytest.param(with_standard_output("build.log", "--werror", "-o", "/dev/stdout", "h.h"),
                 None, exits(1, build_log=b"log\n"), id="--werror -o /dev/stdout >> log"),
    # The file the append created for its lock was removed by name, though another writer's
    # file stood there by then.
    pytest.param(append_ended_by_a_signal_after_a_replace, None, theirs_kept,
                 id="append ended by a signal after another writer replaced its file"),
    pytest.param(append_failing_after_a_replace, None, theirs_kept,
                 id="append failing after another writer replaced its file"),
    # The append renamed its copy of the old file over what the plain writer wrote.
    pytest.param(plain_write_during_an_append, None, replacement_kept,
                 id="plain write while an append runs"),
    pytest.param(example_links_swapped_during_runs, None, no_secret,
                 id="example links swapped during runs"),
    # The run waited for a writer to the FIFO.
    pytest.param(fifo_in_a_directory, ["-o", "out.i", "inc"], fifo_refused,
                 id="FIFO named like a header in a directory"),
    # Each repeat once searched every name given before, once per "_" added.
    pytest.param(parameters(["a"] * 10_000), ["-w", "--stubs", "s.pyi", "h.h"], within(20),
                 id="10000 repeated parameter names"),
    pytest.param(parameters([f"p{i}" for i in range(100_000)]),
                 ["-w", "--stubs", "s.pyi", "h.h"], within(20),
                 id="100000 distinct parameter names"),
    # Each "@" or "\" of a Doxygen line once searched the rest of the line for the other.
    pytest.param(b"/**\n * " + b" @@return" * 300_000 + b"\n * "
                 + b" \\code x \\endcode" * 300_000 + b"\n */\nint f();\n",
                 ["--comments", "doxygen", "-w", "-o", "out.i", "h.h"], within(20),
                 id="Doxygen lines of 600000 command marks"),
    # Each class head after a comment, with no "{" nor ";" to end it, once searched the rest of
    # the header for one.
    pytest.param(b"/// c\nclass A\n" * 100_000,
                 ["--comments", "doxygen", "-w", "-o", "out.i", "h.h"], within(20),
                 id="100000 class heads that never end"),
    # SWIG turns \xff and \0 into bytes the module's source cannot hold; an escaped UTF-8
    # sequence stays an escape.
    pytest.param(b"/*!\n * @function{f} @type{int}\n"
                 b" * @brief byte \\xff and \\0, \\xc3\\xa9 and \\xc3\\x28\n */\nint f();\n",
                 ["-o", "out.i", "--stubs", "s.pyi", "h.h"], escapes_kept,
                 id="escapes of bytes no Python source holds"),
    # Brace counting follows one branch of each conditional: two heads of one function, one in
    # each branch, put every later function in the namespace.
    code("both branches of #if",
         "namespace lib {\n#if LIB_V2\ninline int version(int a) {\n#else\n"
         "inline int version(int a, int b) {\n#endif\n  return a;\n}\n"
         + function("after", "int after();") + "}\n" + function("outside", "int outside();"),
         [], {"targets": ["lib::after", "outside"]}),
    code("#if 0 is left out",
         "#if 0\nnamespace old {\n#endif\n" + function("f", "int f();"),
         [], {"targets": ["f"]}),
    code("#else after #if 0 and a macro no one defined",
         "#if 0\nnamespace a {\n#elif defined(B)\nnamespace b {\n#else\nnamespace c {\n#endif\n"
         + function("f", "int f();") + "}\n" + function("g", "int g();"),
         [], {"targets": ["c::f", "g"]}),
    code("a macro defined before decides #ifdef",
         "#define B 1\n#ifdef B\nnamespace b {\n#else\nnamespace c {\n#endif\n"
         + function("f", "int f();") + "}\n",
         [], {"targets": ["b::f"]}),
    code("conditional in a class body",
         "namespace ns {\n/*!\n * @class C\n * @brief A class.\n */\nclass C {\n#ifdef V2\n"
         "  int f() {\n#else\n  int f(int) {\n#endif\n    return 0;\n  }\n};\n}\n"
         + function("outside", "int outside();"),
         [], {"targets": ["ns::C", "outside"]}),
    # A declaration over several lines: its last line goes on with what the lines before opened.
    code("raw string default over lines",
         "namespace n {\n" + function("f", 'int f(const char* s = R"(\n{)");')
         + function("h", "int h();") + "}\n" + function("g", "int g();"),
         [], {"targets": ["n::f", "n::h", "g"]}),
    code("block comment in a parameter list over lines",
         "namespace n {\n" + function("f", "int f(int a /* {\n} */);")
         + function("h", "int h();") + "}\n" + function("g", "int g();"),
         [], {"targets": ["n::f", "n::h", "g"]}),
    # Parameter lists.
    code("quote in a default",
         function("f", 'int f(const char* s = ")", int x = 0);',
                  parameter("s", "const char*") + parameter("x", "int")),
         ["--style", "sphinx", "-Wno-unmapped-type"],
         {"shows": ['f(s=\\")\\", x=0)->int'], "quiet": ["parameter"]}),
    code("function pointer parameter",
         function("g", "int g(int (*cb)(int, int), int n);",
                  parameter("cb", "int (*)(int, int)") + parameter("n", "int")),
         ["-Wno-unmapped-type"], {"shows": ["g(cb, n)->int"], "quiet": ["parameter"]}),
    code("array reference parameter",
         function("h", "int h(int (&b)[3]);", parameter("b", "int (&)[3]")),
         ["-Wno-unmapped-type"], {"shows": ["h(b)->int"], "quiet": ["parameter"]}),
    # Namespaces.
    code("inline namespace after ::",
         "namespace outer::inline v2 {\n" + function("a3", "int a3();") + "}\n",
         [], {"targets": ["outer::v2::a3"]}),
    code("namespace with __attribute__",
         'namespace __attribute__((visibility("default"))) vis {\n' + function("f", "int f();")
         + "}\n",
         [], {"targets": ["vis::f"]}),
    code("namespace with [[attribute]]",
         "namespace [[deprecated]] x {\n" + function("g", "int g();") + "}\n",
         [], {"targets": ["x::g"]}),
    code("stray brace ends a namespace head",
         "namespace d}{\n" + function("g", "int g();") + "}\n",
         [], {"targets": ["g"]}),
    # A header of one line without a line feed has no carriage returns either.
    code("one line, no line feed", "int x;", ["-Wcarriage-return-lines"],
         {"quiet": ["carriage return"]}),
    # Comment text.
    code("lone star before the closing */",
         "/*!\n * @function{f} @type{int}\n * @brief Text.\n **/\nint f();\n",
         [], {"shows": ['"    Text."'], "hides": ['"    *"']}),
    code("backslash in names and types",
         function("f", "int f(int a);", " * @param a\\b the value\n * @type{path\\like}\n"),
         ["-w", "-t", "types.json"],
         {"shows": ["f(a\\\\b)->int", "a\\\\b: path\\\\like"]}),
    # Braces in code no scope may count.
    code("braced default over several lines",
         "namespace ns {\nstruct Settings { int a, b; };\n"
         + function("configure", "int configure(Settings s = {\n    1, 2,\n});")
         + function("inside", "int inside();") + "}\n" + function("outside", "int outside();"),
         [], {"targets": ["ns::configure", "ns::inside", "outside"]}),
    code("braced default over several lines in a class",
         "/*!\n * @class C\n * @brief A class.\n */\nclass C {\n public:\n  /*!\n"
         "   * @function{configure} @type{int}\n   */\n  int configure(Settings s = {\n    1,\n"
         "  });\n  struct In { int y; };\n" + function("n", "int n();") + "};\n"
         + function("outside", "int outside();"),
         [], {"targets": ["C", "C::configure", "C::n", "outside"]}),
]


def processor_time_of_children():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


@pytest.mark.parametrize("given, arguments, check", ROWS)
def test_adversarial(workspace, given, arguments, check):
    started = processor_time_of_children()
    if callable(given):
        result = given(workspace)
    else:
        (workspace / "h.h").write_bytes(given)
    if arguments is not None:
        result = run(*arguments, cwd=workspace, text=False, timeout=TIMEOUT)
    result.processor_time = processor_time_of_children() - started
    check(result, workspace)
